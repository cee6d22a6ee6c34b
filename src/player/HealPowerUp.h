#pragma once
// In-run power-up that is taken rather than worn: it restores a share of the warrior's maximum
// health (never above it). Below `forceAtHealthPercent` of health the spawner always offers it.

#include "engine/core/Ref.h"
#include "src/player/PowerUp.h"

namespace engine {
class FeedbackPlayer;
}

class HealPowerUp : public PowerUp {
public:
    engine::Ref<engine::FeedbackPlayer> feedbacks;
    float percentage = 0.2f;
    float forceAtHealthPercent = 0.2f;

    void Enable() override;
};
