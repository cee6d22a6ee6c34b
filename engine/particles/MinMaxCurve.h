#pragma once
// A particle property that is a constant, a random value between two constants, a curve, or a
// random value between two curves. Curves are scaled by curveMultiplier. A float converts to a
// constant, so `main.startSpeed = 3.0f` reads naturally.

#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystemEnums.h"

namespace engine {

struct MinMaxCurve {
    MinMaxCurve(float value = 0.0f) : constantMax(value) {}
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve);
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max);

    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    float curveMultiplier = 1.0f;
    AnimationCurve curveMin;
    AnimationCurve curveMax;

    // The value of the constant mode.
    float constant() const { return constantMax; }

    // `time` runs over [0, 1] across whatever the property spans (the system's duration, or a
    // particle's lifetime); `lerpFactor` in [0, 1] picks between the min and the max. Allocates
    // nothing.
    float Evaluate(float time, float lerpFactor = 1.0f) const;
};

}  // namespace engine
