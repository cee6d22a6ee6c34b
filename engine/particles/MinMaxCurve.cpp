/*
 * Builds the curve-based forms of a value and evaluates every form by its mode. The single-curve
 * form fills only curveMax, the one curve that Curve mode reads.
 */
#include "engine/particles/MinMaxCurve.h"

#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

MinMaxCurve::MinMaxCurve(float multiplier, AnimationCurve curve)
    : mode(ParticleSystemCurveMode::Curve),
      curveMultiplier(multiplier),
      curveMax(std::move(curve)) {}

MinMaxCurve::MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
    : mode(ParticleSystemCurveMode::TwoCurves),
      curveMultiplier(multiplier),
      curveMin(std::move(min)),
      curveMax(std::move(max)) {}

float MinMaxCurve::Evaluate(float time, float lerpFactor) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constantMax;
        case ParticleSystemCurveMode::TwoConstants:
            return Mathf::Lerp(constantMin, constantMax, lerpFactor);
        case ParticleSystemCurveMode::Curve:
            return curveMax.Evaluate(time) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves:
            // Both curves are sampled at the same time, blended, then scaled: samples 1 and 3 with
            // lerpFactor 0.5 and multiplier 2 give 4.
            return Mathf::Lerp(curveMin.Evaluate(time), curveMax.Evaluate(time), lerpFactor) *
                   curveMultiplier;
    }
    return constantMax;
}

}  // namespace engine
