/*
 * Copies a path's corners into a caller's buffer as far as they fit: 8 corners into 5 slots
 * reports {5, 8}.
 */
#include "engine/navigation/NavMeshPath.h"

#include <algorithm>

namespace engine {

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results, QueryCount* count) const {
    const std::size_t n = std::min(results.size(), corners_.size());
    std::copy_n(corners_.begin(), n, results.begin());
    if (count) *count = {static_cast<int>(n), static_cast<int>(corners_.size())};
    return static_cast<int>(n);
}

}  // namespace engine
