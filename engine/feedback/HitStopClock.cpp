#include "engine/feedback/HitStopClock.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

HitStopClock& HitStopClock::Get() {
    return Runtime::Current().GetOrAddSystem<HitStopClock>();
}

void HitStopClock::Begin(float timeScale) {
    const float now = Time::timeScale();
    const float wanted = Mathf::Max(0.0f, timeScale);
    if (active_ == 0 || now != applied_) {
        // A fresh hold, or the time scale was set by someone else meanwhile: theirs is the
        // value to come back to.
        restore_ = now;
        applied_ = Mathf::Min(now, wanted);
    } else {
        applied_ = Mathf::Min(applied_, wanted);
    }
    ++active_;
    Time::SetTimeScale(applied_);
}

float HitStopClock::timeScaleAfterHold() const {
    return active_ > 0 ? restore_ : Time::timeScale();
}

void HitStopClock::End() {
    if (active_ == 0) return;
    if (--active_ > 0) return;
    if (Time::timeScale() == applied_) Time::SetTimeScale(restore_);
}

}  // namespace engine
