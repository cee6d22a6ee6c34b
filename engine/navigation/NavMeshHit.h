#pragma once
// The result of a point query on the navmesh.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct NavMeshHit {
    Vector3 position = Vector3::positiveInfinity;
    float distance = Mathf::Infinity;
    bool hit = false;
};

}  // namespace engine
