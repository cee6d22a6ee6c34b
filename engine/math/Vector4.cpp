/*
 * Formats a Vector4 with two decimals per component, whatever the stream's precision: 1.5 prints
 * as 1.50.
 */
#include "engine/math/Vector4.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    char text[128];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", v.x, v.y, v.z, v.w);
    return os << text;
}

}  // namespace engine
