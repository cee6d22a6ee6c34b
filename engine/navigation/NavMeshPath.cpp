/*
 * Copies path corners into a caller-supplied buffer, stopping at the shorter of the two lengths.
 */
#include "engine/navigation/NavMeshPath.h"

#include <algorithm>

namespace engine {

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
    const std::size_t n = std::min(results.size(), corners_.size());
    std::copy_n(corners_.begin(), n, results.begin());
    return static_cast<int>(n);
}

}  // namespace engine
