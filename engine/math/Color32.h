#pragma once
// An RGBA colour of bytes, the form textures and vertex colours store. Converts implicitly to and
// from Color: each channel is clamped to [0, 1] and rounded to the nearest of the 256 steps.

#include <cstdint>
#include <iosfwd>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Each channel a + (b - a) * t, truncated to a byte.
    static constexpr Color32 Lerp(const Color32& a, const Color32& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Color32 LerpUnclamped(const Color32& a, const Color32& b, float t) {
        return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
    }

    friend constexpr bool operator==(const Color32& x, const Color32& y) = default;

    // "RGBA(r, g, b, a)".
    friend std::ostream& operator<<(std::ostream& os, const Color32& c);

private:
    static std::uint8_t ToByte(float channel) {
        if (!(channel > 0.0f)) return 0;  // NaN included
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
    }
    // Unclamped blends can leave the byte range; they saturate rather than wrap.
    static constexpr std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
        const float value = from + (to - from) * t;
        if (!(value > 0.0f)) return 0;
        if (value >= 255.0f) return 255;
        return static_cast<std::uint8_t>(value);
    }
};

}  // namespace engine
