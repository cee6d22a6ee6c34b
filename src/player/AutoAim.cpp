/*
 * Turns a direction towards a targetable enemy within a radius, or passes it through unchanged
 * when none qualifies. The public method sets the angle limit and the fallback, and the private
 * search does the choosing. Each search refills the object's collider buffer, so searches on one
 * object must not overlap.
 */
#include "src/player/AutoAim.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/enemies/BaseEnemy.h"

bool AutoAim::ShouldAutoAim(const engine::Vector3& pos, float radius,
                            const engine::Vector3& dirToObject, engine::Vector3& newDir) {
    // The angle is measured to either side of the direction, so 60 degrees across allows 30 each
    // way.
    if (autoAimAngle > 0 &&
        GetClosestEnemyDirectionToDirection(pos, radius, dirToObject, autoAimAngle / 2, newDir)) {
        return true;
    }
    newDir = dirToObject;
    return false;
}

bool AutoAim::GetClosestEnemyDirectionToDirection(const engine::Vector3& pos, float radius,
                                                  const engine::Vector3& targetDir,
                                                  float maxAngleDifference,
                                                  engine::Vector3& bestDir) {
    const int count =
        engine::Physics::OverlapSphereNonAlloc(pos, radius, collidersCache, enemyMask);
    if (count == 0) return false;
    float bestAngle = std::numeric_limits<float>::max();
    bool found = false;
    for (int k = 0; k < count; ++k) {
        engine::Collider* collider = collidersCache[static_cast<std::size_t>(k)];
        const BaseEnemy* enemy = collider ? collider->GetComponent<BaseEnemy>() : nullptr;
        if (!enemy || !enemy->IsTargetable()) continue;
        const engine::Vector3 p = enemy->transform().position();
        // Using pos.y levels the offset, so height affects neither the distance nor the resulting
        // direction.
        const engine::Vector3 offset = engine::Vector3(p.x, pos.y, p.z) - pos;
        const float distance = offset.magnitude();
        // An enemy standing exactly where the warrior stands gives no direction to dash in.
        if (distance < 1e-4f) continue;
        const engine::Vector3 direction = offset / distance;
        const float angle = engine::Vector3::Angle(targetDir, direction);
        // A close enemy in front ends the search at once, even after a better-aligned one was
        // found. With the default settings, one 1.5 away at 80 degrees is taken; 3 away, it would
        // need 30 or less.
        if (distance < closeRadius) {
            if (angle > 90) continue;
            bestDir = direction;
            return true;
        }
        if (angle > maxAngleDifference || angle >= bestAngle) continue;
        bestDir = direction;
        bestAngle = angle;
        found = true;
    }
    return found;
}
