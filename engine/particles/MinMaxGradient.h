#pragma once
// A particle colour that is one colour, a gradient, a random colour between two colours or two
// gradients, or a random point of one gradient. A Color or a Gradient converts to it.

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/particles/ParticleSystemEnums.h"

namespace engine {

struct MinMaxGradient {
    MinMaxGradient(const Color& color = Color::white) : colorMin(color), colorMax(color) {}
    MinMaxGradient(const Color& min, const Color& max)
        : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(Gradient gradient);
    MinMaxGradient(Gradient min, Gradient max);

    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::white;
    Color colorMax = Color::white;
    Gradient gradientMin;
    Gradient gradientMax;

    // The colour of the Color mode, and the gradient of the Gradient mode.
    const Color& color() const { return colorMax; }
    const Gradient& gradient() const { return gradientMax; }

    // `time` in [0, 1] positions the gradients; `lerpFactor` in [0, 1] picks between min and max
    // (and is the point drawn in RandomColor mode). Allocates nothing.
    Color Evaluate(float time, float lerpFactor = 1.0f) const;
};

}  // namespace engine
