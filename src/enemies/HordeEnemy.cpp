/*
 * Chases the warrior in Update and strikes in the Attack coroutine that Update starts. isWalking
 * divides the two: Update clears it once the warrior is in reach, and Attack sets it again after
 * its recovery. Hits and death cut in through StopAttack, which puts back the state an interrupted
 * Attack leaves behind, while KnockBackEnd sets a living enemy walking again.
 */
#include "src/enemies/HordeEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "src/game/AnimatorExtension.h"
#include "src/game/TriggerZone.h"
#include "src/player/PlayerController.h"

using engine::Vector3;
using Quillmere::AnimatorExtension;

void HordeEnemy::Start() {
    BaseEnemy::Start();
    // Made here rather than at the field, so that it takes the attackRate set up for this enemy.
    attackTimer = Quillmere::Timer(attackRate, true);
}

void HordeEnemy::Update() {
    if (IsBlockingUpdate()) return;
    // Nothing to chase or strike at without a warrior: the enemy waits where it is.
    const PlayerController* warrior = PlayerController::i;
    if (!warrior) return;
    if (isWalking) {
        const Vector3 target = warrior->transform().position();
        const Vector3 towards = target - transform().position();
        // Standing on the same spot gives no direction to look in, so the turn is skipped.
        if (towards.sqrMagnitude() > 1e-8f) {
            transform().SetRotation(engine::Quaternion::Slerp(
                transform().rotation(), engine::Quaternion::LookRotation(towards.normalized()),
                TURN_FACTOR));
        }
        if (!agent || !agent->enabled()) return;
        agent->SetDestination(target);
        if (agent->remainingDistance() > attackDistance) return;
        StopWalking();
    }
    // Until the timer is done the enemy stands still and asks again on later updates, as isWalking
    // stays false.
    if (attackTimer.IsDone()) attackCoroutine = StartCoroutine(Attack());
}

engine::Routine HordeEnemy::Attack() {
    isAttacking = true;
    SetRotationControl(false);
    if (animator) AnimatorExtension::SetTrigger(*animator, attackParameter);
    if (chargeAttackStart) chargeAttackStart->PlayFeedbacks();
    float t = 0;
    // With a chargeTime of 2, a frame of 0.1 seconds adds 0.05. The sum is not capped, so the last
    // colour value may be slightly above 1.
    while (t < 1) {
        // A charge of no time is full at once.
        t = chargeTime > 0 ? t + engine::Time::deltaTime() / chargeTime : 1;
        SetAttackChargeColor(t);
        co_await engine::NextFrame();
    }
    // Before the stun test, so that the glow goes out whether or not the strike lands.
    SetAttackChargeColor(0);
    if (isStunned) {
        // The strike is lost, not the enemy: left attacking, it would wait for ever.
        isAttacking = false;
        SetRotationControl(true);
        co_return;
    }
    if (triggerZone) StrikeWarriorsIn(*triggerZone);
    co_await engine::WaitForSeconds(delayAfterAttack);
    // Started after the recovery, so the two times add up: with both at 1, the next charge comes
    // at least 2 seconds after the strike.
    attackTimer.Start();
    isAttacking = false;
    SetRotationControl(true);
    StartWalking();
}

void HordeEnemy::StartSpawn() {
    BaseEnemy::StartSpawn();
    SetAgentEnabled(false);
}

void HordeEnemy::EndSpawn() {
    BaseEnemy::EndSpawn();
    // Switched on first, since an agent that is off cannot take a destination.
    SetAgentEnabled(true);
    if (agent && PlayerController::i)
        agent->SetDestination(PlayerController::i->transform().position());
    StartWalking();
}

void HordeEnemy::OnHit() {
    BaseEnemy::OnHit();
    StopAttack();
    StartHitStun();
}

void HordeEnemy::HandleDeath() {
    SetAgentEnabled(false);
    StopAttack();
    BaseEnemy::HandleDeath();
    // Comes last because StopAttack has just given the agent control of the rotation again.
    SetRotationControl(false);
}

void HordeEnemy::StopAttack() {
    BaseEnemy::StopAttack();
    // The routine ends wherever it was waiting and never reaches its own closing steps, so the
    // lines below do them.
    StopCoroutine(attackCoroutine);
    SetRotationControl(true);
    isAttacking = false;
}

void HordeEnemy::StartKnockBack(const Vector3& targetPos, float duration) {
    // Off before the push starts, or the agent would work against the movement.
    SetAgentEnabled(false);
    BaseEnemy::StartKnockBack(targetPos, duration);
}

void HordeEnemy::KnockBackEnd() {
    // A killing blow's knock-back ends while the body waits to sink: it stays off the navmesh,
    // or the agent would hold it up on the floor and walk the corpse about.
    if (!IsDead()) {
        SetAgentEnabled(true);
        StartWalking();
    }
    BaseEnemy::KnockBackEnd();
}

void HordeEnemy::StartWalking() {
    isWalking = true;
    if (animator) AnimatorExtension::SetBool(*animator, walkingParameter, true);
}

void HordeEnemy::StopWalking() {
    isWalking = false;
    if (animator) AnimatorExtension::SetBool(*animator, walkingParameter, false);
}

void HordeEnemy::SetAgentEnabled(bool on) {
    if (agent) agent->SetEnabled(on);
}

// Governs only the agent's own turning; the turn in Update sets the rotation directly.
void HordeEnemy::SetRotationControl(bool on) {
    if (agent) agent->SetUpdateRotation(on);
}
