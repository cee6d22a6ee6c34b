/*
 * Replaces the world rotation outright, so the object's previous orientation is lost.
 */
#include "src/effects/RandomRotation.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace Quillmere {

void RandomRotation::RotateNow() {
    transform().SetRotation(engine::Random::rotationUniform());
}

}  // namespace Quillmere
