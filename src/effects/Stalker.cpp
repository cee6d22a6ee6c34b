/*
 * LateUpdate drives UpdateMovement, which reads position() and targetPosition(), filters the goal
 * through FilterAxes and writes the next position with SetPosition. Those three accessors are
 * virtual, so a variant can replace where the follower is or goes and keep the stepping.
 * UpdateMovement and Once test target first, because targetPosition dereferences it.
 */
#include "src/effects/Stalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Quillmere {

using engine::Vector3;

Vector3 Stalker::position() const {
    return transform().position();
}

void Stalker::SetPosition(const Vector3& value) {
    transform().SetPosition(value);
}

Vector3 Stalker::targetPosition() const {
    return target->position() + offset;
}

void Stalker::LateUpdate() {
    UpdateMovement();
}

Vector3 Stalker::FilterAxes(const Vector3& current, const Vector3& wanted) const {
    Vector3 goal = wanted;
    if (ignore & X) goal.x = current.x;
    if (ignore & Z) goal.z = current.z;
    // At y 5 with a wanted y of 2, LowerY gives max(2, 5) = 5; with a wanted y of -1, BelowY0
    // gives 0.
    if (ignore & Y) {
        goal.y = current.y;
    } else if (ignore & BelowY0) {
        goal.y = std::max(wanted.y, 0.0f);
    } else if (ignore & LowerY) {
        goal.y = std::max(wanted.y, current.y);
    }
    return goal;
}

void Stalker::UpdateMovement() {
    if (!target) return;
    const Vector3 current = position();
    const Vector3 goal = FilterAxes(current, targetPosition());
    if (movementType == MovementType::Instant) {
        SetPosition(goal);
        return;
    }
    // The distance is taken to the filtered goal, so an ignored axis cannot keep the follower from
    // arriving. It rests up to `precision` short of the goal.
    if (Vector3::Distance(current, goal) <= precision) {
        onDone.Invoke();
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (movementType == MovementType::MoveTowards) {
        SetPosition(Vector3::MoveTowards(current, goal, speed * dt));
    } else {
        // velocity_ carries the spring's state from one step to the next.
        SetPosition(Vector3::SmoothDamp(current, goal, velocity_, 1.0f / speed,
                                        engine::Mathf::Infinity, dt));
    }
}

void Stalker::StalkAtOnce(engine::Transform& newTarget) {
    Stalk(newTarget);
    Once();
}

void Stalker::Once() {
    if (!target) return;
    SetPosition(FilterAxes(position(), targetPosition()));
}

void Stalker::Destroy(engine::Transform& doomed) {
    engine::Object::Destroy(doomed.gameObject());
}

void Stalker::SendMessageToTarget(std::string_view message) {
    if (engine::Transform* t = target.get()) engine::SendMessage(t->gameObject(), message);
}

}  // namespace Quillmere
