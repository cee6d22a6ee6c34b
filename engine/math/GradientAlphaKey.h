#pragma once
// An opacity at a time in [0, 1] of a Gradient.

namespace engine {

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
};

}  // namespace engine
