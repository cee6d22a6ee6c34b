#pragma once
// In-run power-up: the dash spins, and hits with the wider spin zone of the dash settings. Its
// own part is the spin effect; the dash asks `enabled` for the zone.

#include "engine/core/Ref.h"
#include "src/player/PowerUp.h"

namespace engine {
class FeedbackPlayer;
}

class SpinDashPowerUp : public PowerUp {
public:
    engine::Ref<engine::FeedbackPlayer> feedbacks;
    engine::Ref<engine::FeedbackPlayer> axeFeedbacks;

    // When a dash starts: the axe's spin while the axe is out, the weapon's otherwise.
    void TryPlayFeedbacks(bool axeEnabled) const;
    // When a dash ends.
    void TryStopFeedbacks() const;
};
