/*
 * Writes a plane as text, leaving the normal to Vector3's stream operator and rounding distance to
 * two decimals.
 */
#include "engine/math/Plane.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Plane& plane) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", plane.distance);
    return os << "(normal:" << plane.normal << ", distance:" << text << ')';
}

}  // namespace engine
