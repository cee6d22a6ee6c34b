/*
 * Starts the spin effect that matches the weapon in hand and stops it again, doing nothing while
 * the power-up is off.
 */
#include "src/player/SpinDashPowerUp.h"

#include "engine/feedback/FeedbackPlayer.h"

void SpinDashPowerUp::TryPlayFeedbacks(bool axeEnabled) const {
    if (!enabled) return;
    const engine::Ref<engine::FeedbackPlayer>& spin = axeEnabled ? axeFeedbacks : feedbacks;
    if (spin) spin->PlayFeedbacks();
}

void SpinDashPowerUp::TryStopFeedbacks() const {
    if (!enabled) return;
    // No axe flag arrives here, so both effects are stopped.
    if (axeFeedbacks) axeFeedbacks->StopFeedbacks();
    if (feedbacks) feedbacks->StopFeedbacks();
}
