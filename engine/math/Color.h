/*
 * Provides channel-wise arithmetic, blending and comparison for colours, mostly usable in constant
 * expressions. The arithmetic operators treat alpha like the other channels and clamp nothing, so
 * results may leave [0, 1]. The gamma and HSV conversions are ordinary run-time functions that
 * work on the RGB channels.
 */
#pragma once
// An RGBA colour of floats, nominally in [0, 1] but free to exceed it (HDR). Converts implicitly to
// and from Vector4. `==` is approximate.

#include <cassert>
#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Default construction gives transparent black, whereas the constructor below makes a colour
    // opaque unless told otherwise.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, because Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color white;
    static const Color black;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4 && "Color index must be 0 to 3");
        // Returns a reference so that a channel can be assigned by index. With asserts compiled
        // out, an index outside 0 to 2 reaches alpha.
        return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 4 && "Color index must be 0 to 3");
        return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
    }

    // Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out; a result above 1 marks an HDR colour.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // The colour with its RGB taken from sRGB to linear space, and back; alpha is unchanged.
    Color linear() const {
        return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g),
                Mathf::GammaToLinearSpace(b), a};
    }
    Color gamma() const {
        return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g),
                Mathf::LinearToGammaSpace(b), a};
    }

    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Here t may extrapolate: from 0.2 to 0.6 with t = 1.5, a channel becomes 0.2 + 0.4 * 1.5 =
    // 0.8.
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }

    // Hue, saturation and value in [0, 1] to an opaque colour; the hue wraps round. Without hdr
    // the result is clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // Ignores alpha. Black yields 0 for all three outputs and other greys yield hue and saturation
    // 0, so a hue does not survive a round trip through grey.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scales alpha as well: white * 0.5f is half transparent, not an opaque grey.
    friend constexpr Color operator*(const Color& c, float d) {
        return {c.r * d, c.g * d, c.b * d, c.a * d};
    }
    friend constexpr Color operator*(float d, const Color& c) { return c * d; }
    friend constexpr Color operator/(const Color& c, float d) {
        return {c.r / d, c.g / d, c.b / d, c.a / d};
    }
    // The compound forms reuse the binary operators, which build a whole new colour before
    // assigning, so c *= c reads no channel that has already changed.
    constexpr Color& operator+=(const Color& c) { return *this = *this + c; }
    constexpr Color& operator-=(const Color& c) { return *this = *this - c; }
    constexpr Color& operator*=(const Color& c) { return *this = *this * c; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    constexpr Color& operator/=(float d) { return *this = *this / d; }

    friend constexpr bool operator==(const Color& x, const Color& y) {
        return static_cast<Vector4>(x) == static_cast<Vector4>(y);
    }
    // Exact comparison, unlike ==. A colour with a NaN channel does not equal even itself.
    constexpr bool Equals(const Color& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }

    // "RGBA(r, g, b, a)" with three decimals.
    friend std::ostream& operator<<(std::ostream& os, const Color& c);
};

// inline lets each source file that includes this header share one definition of these constants.
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Green is 235 / 255 and blue 4 / 255, so the colour converts to the bytes 255, 235, 4.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// Differs from black only in alpha and equals a default-constructed Color.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
