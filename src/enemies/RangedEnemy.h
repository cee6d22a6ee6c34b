#pragma once
// The ranged kind: it stands where it spawned. When its fire timer allows, it charges a shot,
// turning towards the warrior while its aim line grows to full length, and fires a projectile
// along the last direction it measured to the warrior (not along its own lagging facing). A hit
// breaks the charge, stuns it and starts the fire timer over.

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/enemies/BaseEnemy.h"
#include "src/game/AnimatorParameter.h"
#include "src/game/Timer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Projectile;

class RangedEnemy : public BaseEnemy {
public:
    // The enemy turns towards its aim by this share of the remaining angle every charging frame.
    static constexpr float AIM_TURN_FACTOR = 0.2f;

    // Shown while charging.
    engine::Ref<engine::GameObject> attackIndicatorObject;
    // The part of the indicator that grows along its local x axis with the charge.
    engine::Ref<engine::Transform> attackIndicator;
    engine::Prefab projectilePrefab;
    // Where projectiles appear.
    engine::Ref<engine::Transform> shootSocket;
    float chargeTime = 1;
    // Between the end of one shot and the next.
    float fireRate = 1;
    Quillmere::AnimatorParameter attackParameter{"Attack"};

private:
    engine::Coroutine attackCoroutine;
    Quillmere::Timer fireTimer;

public:
    bool IsAttacking() const { return isAttacking; }

    void Start() override;
    void Update() override;

protected:
    void OnHit() override;
    void HandleDeath() override;
    void StopAttack() override;

private:
    engine::Routine Attack();
    // Towards the warrior from here; false (and `aim` untouched) without one to aim at.
    bool AimAtWarrior(engine::Quaternion& aim) const;
    void Fire(const engine::Quaternion& aim);
};
