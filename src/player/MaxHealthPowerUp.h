#pragma once
// Upgrade: more maximum health, amount × level on top of the warrior's own. Buying a level also
// fills the health it adds.

#include "engine/core/Ref.h"
#include "src/player/Levelable.h"

namespace engine {
class FeedbackPlayer;
}

class MaxHealthPowerUp : public Levelable {
public:
    // Played on purchase.
    engine::Ref<engine::FeedbackPlayer> heal;

    std::string SaveString() const override { return "MaxHealth"; }
    void Enable() override;
};
