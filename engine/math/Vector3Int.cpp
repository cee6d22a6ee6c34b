/*
 * Writes an integer vector to a stream as (x, y, z).
 */
#include "engine/math/Vector3Int.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Vector3Int& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
