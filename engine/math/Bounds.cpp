#include "engine/math/Bounds.h"

#include <ostream>
#include <utility>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 low = min();
    const Vector3 high = max();
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin()[axis];
        const float direction = ray.direction()[axis];
        // Parallel to this pair of faces: inside the slab for all t or never. Dividing would turn
        // an origin on a face into 0 * inf = NaN.
        if (Mathf::Abs(direction) < 1e-20f) {
            if (origin < low[axis] || origin > high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - origin) / direction;
        float t1 = (high[axis] - origin) / direction;
        if (t0 > t1) std::swap(t0, t1);
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
        if (enter > exit) return false;
    }
    if (exit < 0.0f) return false;
    // Only a zero direction leaves enter unbounded; such a ray is just its origin.
    distance = enter == Mathf::NegativeInfinity ? 0.0f : enter;
    return true;
}

std::ostream& operator<<(std::ostream& os, const Bounds& bounds) {
    return os << "Center: " << bounds.center << ", Extents: " << bounds.extents;
}

}  // namespace engine
