#include "engine/feedback/HitStopFeedback.h"

#include "engine/feedback/HitStopClock.h"

namespace engine {

void HitStopFeedback::OnPlay() {
    if (holding_) return;  // a replay only lengthens the stop
    HitStopClock::Get().Begin(timeScale);
    holding_ = true;
}

void HitStopFeedback::Release() {
    if (!holding_) return;
    holding_ = false;
    HitStopClock::Get().End();
}

}  // namespace engine
