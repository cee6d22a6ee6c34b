#pragma once
// A colour at a time in [0, 1] of a Gradient; only its RGB counts, alpha has keys of its own.

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::white;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color, float time) : color(color), time(time) {}
};

}  // namespace engine
