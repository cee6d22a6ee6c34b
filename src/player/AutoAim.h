#pragma once
// The dash's aim assist: finds the attackable enemy a swipe most likely meant, within a cone
// around the swipe (autoAimAngle across) or anywhere in front of it when very close. A query
// reads the physics engine into a buffer the object carries, and allocates nothing.

#include <array>

#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
}

class AutoAim {
public:
    // Degrees across; 0 or less turns aiming off.
    float autoAimAngle = 60;
    // Enemies nearer than this are taken anywhere in the front half.
    float closeRadius = 2;
    engine::LayerMask enemyMask;

    // True with the direction towards the chosen enemy (levelled); otherwise false with
    // `newDir` = `dirToObject`.
    bool ShouldAutoAim(const engine::Vector3& pos, float radius, const engine::Vector3& dirToObject,
                       engine::Vector3& newDir);

private:
    static constexpr int ColliderCacheSize = 20;

    bool GetClosestEnemyDirectionToDirection(const engine::Vector3& pos, float radius,
                                             const engine::Vector3& targetDir,
                                             float maxAngleDifference, engine::Vector3& bestDir);

    std::array<engine::Collider*, ColliderCacheSize> collidersCache{};
};
