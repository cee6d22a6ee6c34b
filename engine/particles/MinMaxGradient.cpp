/*
 * Builds the gradient-based forms of a colour and evaluates every form by its mode. A single
 * gradient goes into gradientMax, which both Gradient and RandomColor read.
 */
#include "engine/particles/MinMaxGradient.h"

#include <utility>

namespace engine {

MinMaxGradient::MinMaxGradient(Gradient gradient)
    : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(gradient)) {}

MinMaxGradient::MinMaxGradient(Gradient min, Gradient max)
    : mode(ParticleSystemGradientMode::TwoGradients),
      gradientMin(std::move(min)),
      gradientMax(std::move(max)) {}

Color MinMaxGradient::Evaluate(float time, float lerpFactor) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color:
            return colorMax;
        case ParticleSystemGradientMode::TwoColors:
            return Color::Lerp(colorMin, colorMax, lerpFactor);
        case ParticleSystemGradientMode::Gradient:
            return gradientMax.Evaluate(time);
        case ParticleSystemGradientMode::TwoGradients:
            return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerpFactor);
        case ParticleSystemGradientMode::RandomColor:
            // lerpFactor is the position on the gradient and time is ignored, so a particle that
            // passes its seed factor keeps one colour for life.
            return gradientMax.Evaluate(lerpFactor);
    }
    return colorMax;
}

}  // namespace engine
