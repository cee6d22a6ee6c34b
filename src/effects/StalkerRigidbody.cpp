/*
 * Reads and moves the body so that the inherited stepping works on the simulated position; without
 * a body both methods fall back to the transform.
 */
#include "src/effects/StalkerRigidbody.h"

namespace Quillmere {

using engine::Vector3;

Vector3 StalkerRigidbody::position() const {
    if (const engine::Rigidbody* body = physicsBody.get()) return body->position();
    return Stalker::position();
}

void StalkerRigidbody::SetPosition(const Vector3& value) {
    engine::Rigidbody* body = physicsBody.get();
    if (body && movementType != MovementType::Instant) {
        body->MovePosition(value);
        return;
    }
    transform().SetPosition(value);
}

}  // namespace Quillmere
