#pragma once
// A path over the navmesh as its corner points, start and end included. The corner buffer is kept
// between queries, so reusing one path object allocates only while it grows.

#include <span>
#include <vector>

#include "engine/core/QueryCount.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the target
    PathPartial,   // the target cannot be reached; ends at the reachable point nearest to it
    PathInvalid,   // no path: no query yet, or start or target off the navmesh
};

class NavMeshPath {
public:
    const std::vector<Vector3>& corners() const { return corners_; }
    NavMeshPathStatus status() const { return status_; }
    void ClearCorners() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }
    // Copies as many corners as fit and returns how many were copied. When `count` is given it
    // also receives the path's corner count, so that a cut copy (count->truncated()) can be told
    // from a whole one.
    int GetCornersNonAlloc(std::span<Vector3> results, QueryCount* count = nullptr) const;

private:
    friend class DetourWorld;

    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
