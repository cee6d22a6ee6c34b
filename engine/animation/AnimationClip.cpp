/*
 * Builds up a clip's curves and events while keeping what playback relies on: a finite length of
 * at least 0, one curve per path and property, and events sorted by time within the clip. Bad
 * values are logged and corrected, not rejected.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    if (!(std::isfinite(length_) && length_ >= 0.0f)) {
        Debug::LogError("Clip '" + name_ +
                        "': the length must be a finite number of seconds "
                        "of at least 0; it is taken as 0");
        length_ = 0.0f;
    }
    // Comes after the length check, so a looping clip always has a positive length.
    loop_ = loop_ && length_ > 0.0f;
}

void AnimationClip::SetCurve(std::string_view path, AnimatedProperty property,
                             AnimationCurve curve) {
    for (Curve& c : curves_) {
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    }
    curves_.push_back(Curve{std::string(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Written as a negated range test so that NaN, which fails every comparison, also lands here.
    // Clamping would let NaN through and break the sorted order, so it becomes 0.
    if (!(event.time >= 0.0f && event.time <= length_)) {
        Debug::LogWarning("Clip '" + name_ + "': event '" + event.functionName +
                          "' lies outside the clip and is moved to its nearer end");
        event.time = std::isnan(event.time) ? 0.0f : std::clamp(event.time, 0.0f, length_);
    }
    // Finds the first later event, so equal times keep their order: adding 0.5 to 0.2, 0.5, 0.9
    // inserts before 0.9.
    const auto at =
        std::upper_bound(events_.begin(), events_.end(), event.time,
                         [](float time, const AnimationEvent& e) { return time < e.time; });
    events_.insert(at, std::move(event));
}

}  // namespace engine
