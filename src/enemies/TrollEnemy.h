#pragma once
// The heavy kind: it wanders from one random point of the arena to the next, and at each point
// turns to the warrior and slams the ground around it. The slam's ring grows with the charge to
// the reach of its zone, and the slam strikes what carries the warrior inside the zone at the
// impact. A hit while it walks stops it and provokes a slam after a short wait; hits during a
// slam are shrugged off. It never follows the warrior and never starts a hit stun of its own.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "src/enemies/BaseEnemy.h"
#include "src/game/AnimatorParameter.h"
#include "src/util/MinMaxFloat.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Quillmere {
class Character;
class TriggerZone;
}  // namespace Quillmere

class TrollEnemy : public BaseEnemy {
public:
    // A wander target this near (path length left) counts as reached.
    static constexpr float ARRIVAL_DISTANCE = 0.5f;

    // The turn towards the warrior before a slam, seconds.
    float aimAtPlayerTime = 0.5f;
    float chargeTime = 1;
    // Recovery after a slam before walking again.
    float delayAfterAttackRate = 1;
    // The wait before a slam that a hit provoked.
    float delayAfterHitAttack = 1;
    // Raises the footstep events.
    engine::Ref<Quillmere::Character> character;
    engine::Ref<engine::NavMeshAgent> agent;
    // The slam's telegraph, shown from the charge to the impact.
    engine::Ref<engine::GameObject> attackVisualObject;
    // The slam's reach, scaled uniformly with the charge.
    engine::Ref<engine::Transform> attackRangeIndicator;
    engine::Ref<Quillmere::TriggerZone> triggerZone;
    Quillmere::AnimatorParameter attackParameter{"Attack"};
    Quillmere::AnimatorParameter walkingParameter{"IsWalking"};
    engine::Ref<engine::FeedbackPlayer> hitGround;
    engine::Ref<engine::FeedbackPlayer> stepLeft;
    engine::Ref<engine::FeedbackPlayer> stepRight;
    // World x and z of wander targets.
    Quillmere::MinMaxFloat horizontalFieldSize{10, 5};
    Quillmere::MinMaxFloat verticalFieldSize{10, 5};

private:
    engine::Coroutine attackCoroutine;
    bool isWalking = false;
    // The next slam starts with delayAfterHitAttack.
    bool delayAttack = false;

public:
    bool IsWalking() const { return isWalking; }
    bool IsAttacking() const { return isAttacking; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Walks to a new wander target.
    void StartWalking();
    // A draw in the wander ranges, on the ground.
    engine::Vector3 GetRandomPosition() const;

protected:
    void StartSpawn() override;
    void EndSpawn() override;
    void OnHit() override;
    void HandleDeath() override;
    void StopAttack() override;

private:
    engine::Routine Attack();
    void StopWalking();
    void SetRotationControl(bool on);
    void OnStepLeft();
    void OnStepRight();
};
