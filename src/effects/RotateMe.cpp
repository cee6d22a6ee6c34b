/*
 * Both setters replace the rotation instead of adding to it, so repeated events do not accumulate.
 */
#include "src/effects/RotateMe.h"

#include "engine/math/Quaternion.h"

namespace Quillmere {

void RotateMe::SetAngle(float angle) {
    Rotated().SetLocalRotation(engine::Quaternion::AngleAxis(angle, axis));
}

void RotateMe::SetLookdir(const engine::Vector3& look) {
    Rotated().SetRotation(engine::Quaternion::LookRotation(look));
}

}  // namespace Quillmere
