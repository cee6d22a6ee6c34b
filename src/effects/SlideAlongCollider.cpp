/*
 * Slide hands a collider's body to a coroutine that makes it kinematic and moves it along this
 * object's gravity direction, until it sinks below the box and physics takes over again.
 */
#include "src/effects/SlideAlongCollider.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "src/util/DevLog.h"

namespace Quillmere {

using engine::Vector3;

namespace {
constexpr const char* kChannel = "SlideAlongCollider";
}

void SlideAlongCollider::Slide(engine::Collider& collider) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    if (!body) return;
    if (!boxCollider) {
        DevLog::LogError(this, kChannel, "No box to slide along; the body is left alone");
        return;
    }
    StartCoroutine(SlideBody(engine::Ref<engine::Rigidbody>(body)));
}

engine::Routine SlideAlongCollider::SlideBody(engine::Ref<engine::Rigidbody> body) {
    body->SetIsKinematic(true);
    Vector3 pos = body->transform().position();
    const Vector3 g = transform().TransformDirection(gravity);
    const float lowest = boxCollider->bounds().min().y;
    float time = 0.0f;
    // The body may be destroyed during the wait, so it is tested first; clearing its kinematic
    // flag elsewhere also ends the slide.
    while (body && body->isKinematic()) {
        const float dt = engine::Time::deltaTime();
        // The curve scales speed by seconds slid: a value of 2 doubles the step.
        pos += g * (dt * slideSpeedOverTime.Evaluate(time));
        time += dt;
        body->transform().SetPosition(pos);
        if (pos.y < lowest) break;
        co_await engine::NextFrame();
    }
    if (!body) co_return;
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
}

}  // namespace Quillmere
