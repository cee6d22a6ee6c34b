/*
 * A centre and radius that CameraTargetGroup computes and CameraRig frames.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct BoundingSphere {
    Vector3 position;
    float radius = 0.0f;
};

}  // namespace engine
