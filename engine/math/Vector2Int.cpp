/*
 * Writes an integer vector to a stream as (x, y).
 */
#include "engine/math/Vector2Int.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Vector2Int& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace engine
