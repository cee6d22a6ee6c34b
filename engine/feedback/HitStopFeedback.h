#pragma once
// Freezes the game for a moment: the time scale drops to `timeScale` for `duration` seconds of
// real time and comes back when the effect completes or is stopped.

#include "engine/feedback/FeedbackEffect.h"

namespace engine {

class HitStopFeedback : public FeedbackEffect {
public:
    HitStopFeedback() {
        duration = 0.08f;
        timeMode = FeedbackTimeMode::Unscaled;
    }

    float timeScale = 0.02f;

protected:
    void OnPlay() override;
    void OnStop() override { Release(); }
    void OnComplete() override { Release(); }

private:
    void Release();

    bool holding_ = false;
};

}  // namespace engine
