#pragma once
// In-run power-up: faster swings. The auto-attack divides its interval by the multiplier and
// plays the swing animation that much faster.

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "src/player/PowerUp.h"

class BerserkerRage : public PowerUp {
public:
    float autoAttackRateMultiplier = 2;
    engine::Ref<engine::FeedbackPlayer> berserkerFeedbacks;

    void Enable() override {
        enabled = true;
        if (berserkerFeedbacks) berserkerFeedbacks->PlayFeedbacks();
    }
    float GetAttackRateMultiplier() const { return enabled ? autoAttackRateMultiplier : 1.0f; }
};
