#pragma once
// Scalar maths in single precision, with the rounding, clamping and interpolation conventions that
// game code relies on: angles in degrees, clamped Lerp, halves rounding to even.

#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

namespace detail {

template <class T>
concept MathfNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Mixed arguments follow the game code's promotion rule: integers only give an int, anything with
// a floating-point argument gives a float. Without it `Clamp(x, 0, 1)` would be ambiguous.
template <class... T>
using MathfResult = std::conditional_t<(std::is_integral_v<T> && ...), int, float>;

}  // namespace detail

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }

    template <detail::MathfNumber A, detail::MathfNumber B>
    static constexpr detail::MathfResult<A, B> Min(A a, B b) {
        using R = detail::MathfResult<A, B>;
        return static_cast<R>(a) < static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    template <detail::MathfNumber A, detail::MathfNumber B>
    static constexpr detail::MathfResult<A, B> Max(A a, B b) {
        using R = detail::MathfResult<A, B>;
        return static_cast<R>(a) > static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    // An empty list gives 0.
    static constexpr float Min(std::initializer_list<float> values) { return Pick(values, true); }
    static constexpr int Min(std::initializer_list<int> values) { return Pick(values, true); }
    static constexpr float Max(std::initializer_list<float> values) { return Pick(values, false); }
    static constexpr int Max(std::initializer_list<int> values) { return Pick(values, false); }

    // Halves round to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static float Round(float f) {
        const float below = std::floor(f);
        const float fraction = f - below;  // exact for every float
        if (fraction < 0.5f) return below;
        if (fraction > 0.5f) return below + 1.0f;
        return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
    }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
    static int RoundToInt(float f) { return ToInt(Round(f)); }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    template <detail::MathfNumber V, detail::MathfNumber L, detail::MathfNumber H>
    static constexpr detail::MathfResult<V, L, H> Clamp(V value, L min, H max) {
        using R = detail::MathfResult<V, L, H>;
        R v = static_cast<R>(value);
        if (v < static_cast<R>(min)) {
            v = static_cast<R>(min);
        } else if (v > static_cast<R>(max)) {
            v = static_cast<R>(max);
        }
        return v;
    }
    static constexpr float Clamp01(float value) {
        if (value < 0.0f) return 0.0f;
        if (value > 1.0f) return 1.0f;
        return value;
    }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Interpolates along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // The shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // A critically damped spring towards target that never overshoots it. Pass Infinity as
    // maxSpeed for no speed limit; deltaTime is the frame's step.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float originalTarget = target;
        const float maxChange = maxSpeed * smoothTime;
        const float change = Clamp(current - target, -maxChange, maxChange);
        target = current - change;
        const float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * decay;
        float output = target + (change + temp) * decay;
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            // At rest on the target with a zero step the usual (output - target) / deltaTime is
            // 0 / 0; the velocity is zero either way.
            currentVelocity = 0.0f;
        }
        return output;
    }

    // Wraps t into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Runs t back and forth between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static constexpr bool IsPowerOfTwo(int value) {
        return value > 0 && (value & (value - 1)) == 0;
    }
    // The smallest power of two at or above value (1 for values up to 1); valid up to 2^30.
    static constexpr int NextPowerOfTwo(int value) {
        if (value <= 1) return 1;
        unsigned v = static_cast<unsigned>(value) - 1u;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return static_cast<int>(v + 1u);
    }
    // Ties go to the larger power; 1 for values up to 1.
    static constexpr int ClosestPowerOfTwo(int value) {
        if (value <= 1) return 1;
        const int next = NextPowerOfTwo(value);
        const int previous = next >> 1;
        return value - previous < next - value ? previous : next;
    }

    // The sRGB transfer curve, extended by a plain power beyond 1 for HDR values.
    static float GammaToLinearSpace(float value) {
        if (value <= 0.04045f) return value / 12.92f;
        if (value < 1.0f) return std::pow((value + 0.055f) / 1.055f, 2.4f);
        if (value == 1.0f) return 1.0f;
        return std::pow(value, 2.2f);
    }
    static float LinearToGammaSpace(float value) {
        if (value <= 0.0f) return 0.0f;
        if (value <= 0.0031308f) return 12.92f * value;
        if (value < 1.0f) return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
        if (value == 1.0f) return 1.0f;
        return std::pow(value, 1.0f / 2.2f);
    }

    // Two-dimensional gradient noise, about 0.5 on average and roughly within [0, 1]; 0.5 on
    // every integer lattice point. Deterministic: the same coordinates always give the same value.
    static float PerlinNoise(float x, float y);

private:
    template <class T>
    static constexpr T Pick(std::initializer_list<T> values, bool smallest) {
        if (values.size() == 0) return T{};
        T result = *values.begin();
        for (T v : values) {
            if (smallest ? v < result : v > result) result = v;
        }
        return result;
    }

    // Saturates and maps NaN to 0, as phone CPUs do natively; a plain cast would be undefined.
    static int ToInt(float f) {
        if (std::isnan(f)) return 0;
        if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};

}  // namespace engine
