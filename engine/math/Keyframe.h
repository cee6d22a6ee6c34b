#pragma once
// One key of an AnimationCurve: a value at a time, with the slopes (value per second) the curve
// arrives and leaves with. An infinite tangent holds the value until the next key.

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    // Flat tangents.
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) = default;
};

}  // namespace engine
