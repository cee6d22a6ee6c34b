#include "src/effects/ColorHSV.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "src/util/Format.h"

namespace Quillmere {

using engine::Color;
using engine::Mathf;

ColorHSV::ColorHSV(const Color& color) : a(color.a) {
    const float max = Mathf::Max(Mathf::Max(color.r, color.g), color.b);
    const float min = Mathf::Min(Mathf::Min(color.r, color.g), color.b);
    v = max;
    if (Mathf::Approximately(max, 0.0f) || Mathf::Approximately(min, max)) {
        h = -1.0f;
        s = 0.0f;
        return;
    }
    const float delta = max - min;
    s = delta / max;
    if (color.r == max) {
        h = (color.g - color.b) / delta;
    } else if (color.g == max) {
        h = (color.b - color.r) / delta + 2.0f;
    } else {
        h = (color.r - color.g) / delta + 4.0f;
    }
    h *= 60.0f;
    if (h < 0.0f) h += 360.0f;
}

void ColorHSV::SetH(float hue) {
    h = std::fmod(hue, 360.0f);
}

void ColorHSV::SetS(float saturation) {
    s = Mathf::Clamp01(saturation);
}

void ColorHSV::SetV(float value) {
    v = Mathf::Clamp01(value);
}

void ColorHSV::SetA(float alpha) {
    a = Mathf::Clamp01(alpha);
}

Color ColorHSV::ToColor() const {
    if (s == 0.0f) return {v, v, v, a};
    // The sector split below is made for hues in [0, 360): a hue of 360 or more (a nearly red
    // colour can round up to 360 on its way in) is brought back into that turn first, so that it
    // does not fall into the last sector's formula with the wrong fraction. Hues in (-60, 0),
    // grey's -1 among them, land where they did without it.
    float x = h / 60.0f;
    x -= 6.0f * std::floor(x / 6.0f);
    const float i = std::floor(x);
    const float f = x - i;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (static_cast<int>(i)) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

std::string ColorHSV::ToString() const {
    return Format("h: {0:0.00}, s: {1:0.00}, v: {2:0.00}, a: {3:0.00}", h, s, v, a);
}

}  // namespace Quillmere
