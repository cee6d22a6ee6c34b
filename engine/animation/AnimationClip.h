#pragma once
// A clip: a length, whether it loops, curves over its time that drive transforms below the
// animated object, and timed events. Content builds a clip once and shares it between
// controllers; playback only reads it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class AnimationClip {
public:
    struct Curve {
        // Names from the animated object down to the driven transform, separated by '/'; empty
        // for the animated object itself.
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        AnimationCurve curve;
    };

    // A negative or non-finite length is logged and taken as 0: a clip that holds its first pose,
    // has ended as soon as it starts and never loops.
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool isLooping() const { return loop_; }

    // Replaces an earlier curve for the same path and property. Curve times are clip seconds.
    void SetCurve(std::string_view path, AnimatedProperty property, AnimationCurve curve);
    const std::vector<Curve>& curves() const { return curves_; }

    // Kept in time order; events at the same time stay in the order added. A time outside the
    // clip is logged and moved to its nearer end.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_ = 0.0f;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
