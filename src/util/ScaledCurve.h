#pragma once
// A curve read through a scale factor: the shape is tuned once and its height per use.

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"

namespace Quillmere {

class ScaledCurve {
public:
    float scale = 1.0f;
    // A straight fall from 1 at time 0 to 0 at time 1 until tuned.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    ScaledCurve() = default;
    explicit ScaledCurve(std::vector<engine::Keyframe> keys) : curve(std::move(keys)) {}
    ScaledCurve(std::initializer_list<engine::Keyframe> keys) : curve(keys) {}
    // A straight line from (0, firstValue) to (secondTime, secondValue).
    ScaledCurve(float firstValue, float secondTime, float secondValue)
        : curve(engine::AnimationCurve::Linear(0.0f, firstValue, secondTime, secondValue)) {}

    float Evaluate(float time) const { return curve.Evaluate(time) * scale; }
    // The time of the last key; 0 without keys.
    float EndTime() const;
};

}  // namespace Quillmere
