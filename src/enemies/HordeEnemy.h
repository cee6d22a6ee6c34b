#pragma once
// The melee swarm: it walks at the warrior along the navmesh, stops once the path left is within
// attackDistance, charges a strike (glowing for the whole charge) and strikes whatever carries the
// warrior in its strike zone at that moment, so a dodge out of the zone in time avoids it. A hit
// breaks the charge and stuns it; a knock-back takes it off the navmesh until it ends.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/enemies/BaseEnemy.h"
#include "src/game/AnimatorParameter.h"
#include "src/game/Timer.h"

namespace engine {
class NavMeshAgent;
}

namespace Quillmere {
class TriggerZone;
}

class HordeEnemy : public BaseEnemy {
public:
    // The enemy turns towards the warrior by this share of the remaining angle every frame it
    // walks (not scaled by time).
    static constexpr float TURN_FACTOR = 0.4f;

    float chargeTime = 1;
    // Between the end of one strike and the next.
    float attackRate = 1;
    // Recovery after a strike before walking again.
    float delayAfterAttack = 1;
    // Path length left at which it stops to strike.
    float attackDistance = 2;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<Quillmere::TriggerZone> triggerZone;
    Quillmere::AnimatorParameter attackParameter{"Attack"};
    Quillmere::AnimatorParameter walkingParameter{"IsWalking"};

private:
    engine::Coroutine attackCoroutine;
    Quillmere::Timer attackTimer;
    bool isWalking = false;

public:
    bool IsWalking() const { return isWalking; }
    bool IsAttacking() const { return isAttacking; }

    void Start() override;
    void Update() override;
    void KnockBackEnd() override;

protected:
    void StartSpawn() override;
    void EndSpawn() override;
    void OnHit() override;
    void HandleDeath() override;
    void StartKnockBack(const engine::Vector3& targetPos, float duration) override;
    void StopAttack() override;

private:
    engine::Routine Attack();
    void StartWalking();
    void StopWalking();
    void SetAgentEnabled(bool on);
    void SetRotationControl(bool on);
};
