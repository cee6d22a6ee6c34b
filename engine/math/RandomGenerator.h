#pragma once
// A stream of pseudo-random numbers (xorshift128 over four 32-bit words) with the draws game code
// uses. Cheap to copy; a subsystem that must not disturb (or be disturbed by) the shared stream
// of Random keeps one of its own. The state can be saved and restored to replay a run.

#include <cstdint>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RandomGenerator {
public:
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
        friend constexpr bool operator==(const State& a, const State& b) = default;
    };

    // Seeded from the platform's entropy: a different stream each run.
    RandomGenerator();
    explicit RandomGenerator(int seed) { InitState(seed); }

    // The same seed always gives the same stream.
    void InitState(int seed);
    State state() const { return state_; }
    void SetState(const State& state) { state_ = state; }

    // The next raw 32 bits of the stream.
    std::uint32_t NextUInt();

    // In [0, 1], both ends included.
    float value();
    // Integers only: min included, max excluded (min when they are equal; when max < min the
    // result lies in (max, min]). Any float argument: a float in [min, max], both ends included.
    template <detail::MathfNumber A, detail::MathfNumber B>
    detail::MathfResult<A, B> Range(A min, B max) {
        if constexpr (std::is_same_v<detail::MathfResult<A, B>, int>) {
            return IntRange(static_cast<int>(min), static_cast<int>(max));
        } else {
            return FloatRange(static_cast<float>(min), static_cast<float>(max));
        }
    }

    // Uniform over the disc, the ball and the sphere of radius 1.
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    // Uniform over all rotations; rotation() draws from the same distribution.
    Quaternion rotationUniform();
    Quaternion rotation() { return rotationUniform(); }

    // An opaque colour from hue, saturation and value drawn in the given ranges (all [0, 1] by
    // default), and an alpha drawn in its range.
    Color ColorHSV() { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }
    Color ColorHSV(float hueMin, float hueMax) {
        return ColorHSV(hueMin, hueMax, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    }
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0.0f, 1.0f, 1.0f, 1.0f);
    }
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                   float valueMin, float valueMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f,
                        1.0f);
    }
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                   float valueMin, float valueMax, float alphaMin, float alphaMax);

private:
    int IntRange(int min, int max);
    float FloatRange(float min, float max);

    State state_;
};

}  // namespace engine
