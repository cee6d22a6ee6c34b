#pragma once
// Lets a body slide down along a box and then drop: Slide makes the body attached to a collider
// kinematic and carries it along `gravity` (in this component's local space), at the speed
// `slideSpeedOverTime` gives for the seconds since the slide began, until it passes below the
// box's lowest point; then the body is handed back to the physics, falling. Whoever makes the
// body non-kinematic meanwhile ends the slide there. Restart stops every slide where it is.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace Quillmere {

class SlideAlongCollider : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Vector3 gravity = engine::Vector3(0.0f, -3.0f, 0.0f);
    engine::AnimationCurve slideSpeedOverTime;

    void Slide(engine::Collider& collider);
    // The bodies stay kinematic where they are.
    void Restart() { StopAllCoroutines(); }

private:
    engine::Routine SlideBody(engine::Ref<engine::Rigidbody> body);
};

}  // namespace Quillmere
