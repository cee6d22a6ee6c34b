/*
 * Formats a Rect through snprintf, so the two decimals hold whatever precision the stream has set.
 */
#include "engine/math/Rect.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Rect& rect) {
    char text[128];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", rect.x, rect.y,
                  rect.width, rect.height);
    return os << text;
}

}  // namespace engine
