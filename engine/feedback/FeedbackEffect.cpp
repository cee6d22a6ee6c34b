#include "engine/feedback/FeedbackEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace engine {

void FeedbackEffect::Play(float intensityScale) {
    if (!active || !owner_ || !owner_->isActiveAndEnabled()) return;
    currentIntensity_ = intensity * intensityScale;
    // The frame this is called in is already under way: its time passed before the play.
    startFrame_ = Time::frameCount();
    if (delay > 0.0f) {
        if (state_ != State::Running) {
            SetState(State::Waiting);
            wait_ = delay;
        } else {
            // A running effect restarts after the delay; until then the old run goes on.
            wait_ = delay;
            pendingRestart_ = true;
        }
        return;
    }
    Begin(0.0f);
}

void FeedbackEffect::SetState(State next) {
    if (owner_ && (state_ != State::Idle) != (next != State::Idle))
        owner_->busyEffects_ += next != State::Idle ? 1 : -1;
    state_ = next;
}

void FeedbackEffect::Begin(float alreadyElapsed) {
    pendingRestart_ = false;
    SetState(State::Running);
    elapsed_ = alreadyElapsed;
    OnPlay();
    if (state_ == State::Running && duration <= 0.0f) Finish();
}

void FeedbackEffect::Stop() {
    pendingRestart_ = false;
    const State was = state_;
    SetState(State::Idle);
    if (was == State::Running) OnStop();
}

void FeedbackEffect::Finish() {
    if (state_ != State::Running) return;
    // A play that came in with a delay while this run went on still starts when its delay ends.
    SetState(pendingRestart_ ? State::Waiting : State::Idle);
    pendingRestart_ = false;
    OnComplete();
}

void FeedbackEffect::Tick(float scaledDelta, float unscaledDelta, std::int64_t frame) {
    if (state_ == State::Idle || frame == startFrame_) return;
    const float dt = timeMode == FeedbackTimeMode::Unscaled ? unscaledDelta : scaledDelta;
    if (state_ == State::Waiting || pendingRestart_) {
        wait_ -= dt;
        if (wait_ > 0.0f) {
            if (state_ == State::Waiting) return;
        } else {
            // The part of this frame after the delay ran out counts towards the effect.
            startFrame_ = frame;
            Begin(-wait_);
            return;
        }
    }
    elapsed_ += dt;
    if (elapsed_ >= duration) {
        OnUpdate(1.0f);
        Finish();
        return;
    }
    OnUpdate(std::isinf(duration) ? 0.0f : elapsed_ / duration);
}

}  // namespace engine
