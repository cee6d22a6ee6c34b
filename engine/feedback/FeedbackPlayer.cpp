/*
 * Forwards play, stop and the per-frame step to the owned effects in list order. The effects
 * adjust busyEffects_ themselves as they change state, and that count answers IsPlaying and lets
 * Update skip the walk while nothing is waiting or running.
 */
#include "engine/feedback/FeedbackPlayer.h"

#include "engine/core/Time.h"

namespace engine {

FeedbackEffect* FeedbackPlayer::FindFeedback(std::string_view label) const {
    for (const auto& f : feedbacks_) {
        if (f->label == label) return f.get();
    }
    return nullptr;
}

void FeedbackPlayer::PlayFeedbacks(float intensity) {
    if (!isActiveAndEnabled()) return;
    // By index: an effect may add another to its own player when it plays.
    for (std::size_t i = 0; i < feedbacks_.size(); ++i)
        feedbacks_[i]->Play(intensity);
}

void FeedbackPlayer::StopFeedbacks() {
    for (std::size_t i = 0; i < feedbacks_.size(); ++i)
        feedbacks_[i]->Stop();
}

bool FeedbackPlayer::IsPlaying() const {
    return busyEffects_ > 0;
}

void FeedbackPlayer::Update() {
    if (busyEffects_ == 0) return;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // An effect played during this walk, say by an earlier one, finds this number equal to its
    // startFrame_ and skips its step.
    const std::int64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < feedbacks_.size(); ++i)
        feedbacks_[i]->Tick(scaled, unscaled, frame);
}

void FeedbackPlayer::OnDisable() {
    StopFeedbacks();
}

}  // namespace engine
