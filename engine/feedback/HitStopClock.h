#pragma once
// The time scale while hit stops hold it. Overlapping hit stops share one hold: the first saves
// the time scale and the last gives it back, so that a hit stop ending during another cannot
// leave the game slowed down. A hit stop never raises the time scale (a paused game stays
// paused), and if someone else sets the time scale during a hold (the game pauses), the end of
// the hold leaves that setting alone.

#include "engine/core/RuntimeSystem.h"

namespace engine {

class HitStopClock final : public RuntimeSystem {
public:
    // GetOrAddSystem on the current runtime.
    static HitStopClock& Get();

    void Begin(float timeScale);
    void End();
    int activeCount() const { return active_; }
    // While a hold lasts, the time scale it gives back when it ends: what a pause that starts
    // during a hit stop should come back to, since the stop ends under the pause and leaves the
    // pause's time scale alone. Outside a hold, the current time scale.
    float timeScaleAfterHold() const;

private:
    int active_ = 0;
    float restore_ = 1.0f;
    float applied_ = 1.0f;
};

}  // namespace engine
