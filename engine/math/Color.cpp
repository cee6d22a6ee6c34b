/*
 * Converts colours between RGB and hue, saturation and value, and prints them. RGBToHSV picks the
 * largest channel and ToHSV measures the hue from that channel's peak; HSVToRGB reverses this by
 * cutting the hue circle into six sectors.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace engine {

namespace {

// dominant is the largest channel, one and two the others in hue order; offset is the hue (in
// sixths) where the dominant channel peaks.
void ToHSV(float offset, float dominant, float one, float two, float& h, float& s, float& v) {
    v = dominant;
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    const float smallest = one > two ? two : one;
    const float spread = v - smallest;
    if (spread != 0.0f) {
        s = spread / v;
        h = offset + (one - two) / spread;
    } else {
        s = 0.0f;
        h = offset + (one - two);
    }
    h /= 6.0f;
    // Hues just below red come out negative: (1, 0, 0.5) gives -0.5 sixths, or -0.083, which wraps
    // to 0.917.
    if (h < 0.0f) h += 1.0f;
}

}  // namespace

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    if (v == 0.0f) return black;

    const float sixths = h * 6.0f;
    const float sectorStart = std::floor(sixths);
    const float t = sixths - sectorStart;
    int sector = Mathf::FloorToInt(sectorStart) % 6;
    // The remainder keeps the sign of a negative hue. For h = -0.25, sixths is -1.5, the floor -2
    // and the sector 4, with t = 0.5.
    if (sector < 0) sector += 6;
    const float low = v * (1.0f - s);
    const float falling = v * (1.0f - s * t);
    const float rising = v * (1.0f - s * (1.0f - t));
    Color c;
    switch (sector) {
        case 0:
            c = {v, rising, low};
            break;
        case 1:
            c = {falling, v, low};
            break;
        case 2:
            c = {low, v, rising};
            break;
        case 3:
            c = {low, falling, v};
            break;
        case 4:
            c = {rising, low, v};
            break;
        default:
            c = {v, low, falling};
            break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    // The strict comparisons send greys to the last branch, whose offset of 0 gives them hue 0.
    if (rgb.b > rgb.g && rgb.b > rgb.r) {
        ToHSV(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
    } else if (rgb.g > rgb.r) {
        ToHSV(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
    } else {
        ToHSV(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
    }
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    char text[128];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return os << text;
}

}  // namespace engine
