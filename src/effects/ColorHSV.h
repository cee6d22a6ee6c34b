#pragma once
// A colour as hue, saturation and value, for colour pickers and palettes that turn the hue. The
// hue is in degrees, or -1 for a grey (which has no hue); s, v and a run from 0 to 1. The
// constructors take what they are given; the setters wrap the hue and clamp the rest.

#include <string>

#include "engine/math/Color.h"

namespace Quillmere {

class ColorHSV {
public:
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    float a = 0.0f;

    ColorHSV(float aH, float aS, float aV) : ColorHSV(aH, aS, aV, 1.0f) {}
    ColorHSV(float aH, float aS, float aV, float aA) : h(aH), s(aS), v(aV), a(aA) {}
    explicit ColorHSV(const engine::Color& color);

    float H() const { return h; }
    // Modulo 360; a negative hue stays negative (-1 keeps meaning grey).
    void SetH(float hue);
    float S() const { return s; }
    void SetS(float saturation);
    float V() const { return v; }
    void SetV(float value);
    float A() const { return a; }
    void SetA(float alpha);

    engine::Color ToColor() const;
    explicit operator engine::Color() const { return ToColor(); }

    // "h: 120.00, s: 1.00, v: 0.50, a: 1.00".
    std::string ToString() const;
};

}  // namespace Quillmere
