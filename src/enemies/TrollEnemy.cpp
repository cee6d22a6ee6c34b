/*
 * Alternates between two states, a walk polled in Update and a slam run as a coroutine. EndSpawn
 * starts the first walk; Update ends it on arrival and, on a later frame, starts Attack, whose
 * last step is StartWalking again. The navmesh agent moves the troll and also turns it while it
 * walks, so Attack takes rotation away from the agent and gives it back at the end. A hit or death
 * breaks into this loop through isWalking, delayAttack and StopAttack.
 */
#include "src/enemies/TrollEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "src/game/AnimatorExtension.h"
#include "src/game/Character.h"
#include "src/game/TriggerZone.h"
#include "src/player/PlayerController.h"

using engine::Quaternion;
using engine::Vector3;
using Quillmere::AnimatorExtension;

namespace {

// Draws of wander targets tried before the troll gives up walking and slams where it stands
// (every draw off the navmesh: ranges set outside the arena).
constexpr int kWanderDraws = 8;

}  // namespace

void TrollEnemy::Start() {
    BaseEnemy::Start();
    if (character) {
        character->onStepLeft.AddListener(this, &TrollEnemy::OnStepLeft);
        character->onStepRight.AddListener(this, &TrollEnemy::OnStepRight);
    }
}

void TrollEnemy::OnDestroy() {
    // The character may already be gone. If it is still there, it must not keep calling a
    // destroyed troll.
    if (Quillmere::Character* c = character.get()) {
        c->onStepLeft.RemoveListener(this, &TrollEnemy::OnStepLeft);
        c->onStepRight.RemoveListener(this, &TrollEnemy::OnStepRight);
    }
    BaseEnemy::OnDestroy();
}

void TrollEnemy::OnStepLeft() {
    if (stepLeft) stepLeft->PlayFeedbacks();
}

void TrollEnemy::OnStepRight() {
    if (stepRight) stepRight->PlayFeedbacks();
}

void TrollEnemy::Update() {
    if (isWalking) {
        // Also while paused or stunned. A walk whose path is lost (the agent taken off the
        // navmesh, a target that cannot be reached any more) ends as if it had arrived, so the
        // troll is never left walking for ever.
        const bool lost =
            !agent || !agent->enabled() || (!agent->hasPath() && !agent->pathPending());
        if (lost || agent->remainingDistance() < ARRIVAL_DISTANCE) StopWalking();
        return;
    }
    // Reached only when not walking, so a slam never starts in the middle of a walk.
    if (IsBlockingUpdate()) return;
    attackCoroutine = StartCoroutine(Attack());
}

engine::Routine TrollEnemy::Attack() {
    // Otherwise the agent could turn the troll while the loop below aims it.
    SetRotationControl(false);
    // Set before the first wait, so that OnHit already ignores hits during the delay and the turn.
    isAttacking = true;
    if (delayAttack) {
        delayAttack = false;
        co_await engine::WaitForSeconds(delayAfterHitAttack);
    }
    if (chargeAttackStart) chargeAttackStart->PlayFeedbacks();
    float t = 0;
    while (t < 1) {
        // t is the share of the turn time used up: with 0.5 s, a 0.1 s frame adds 0.2. A time of
        // zero jumps straight to 1, which avoids the division and still aims once.
        t = aimAtPlayerTime > 0 ? t + engine::Time::deltaTime() / aimAtPlayerTime : 1;
        if (const PlayerController* warrior = PlayerController::i) {
            const Vector3 towards = warrior->transform().position() - transform().position();
            if (towards.sqrMagnitude() > 1e-8f) {
                transform().SetRotation(Quaternion::Slerp(transform().rotation(),
                                                          Quaternion::LookRotation(towards), t));
            }
        }
        co_await engine::NextFrame();
    }
    // The aim is settled from here on: the charge no longer follows the warrior.
    if (animator) AnimatorExtension::SetTrigger(*animator, attackParameter);
    if (attackVisualObject) attackVisualObject->SetActive(true);
    t = 0;
    while (t < 1) {
        t = chargeTime > 0 ? t + engine::Time::deltaTime() / chargeTime : 1;
        SetAttackChargeColor(t);
        if (attackRangeIndicator) attackRangeIndicator->SetLocalScale({t, t, t});
        co_await engine::NextFrame();
    }
    SetAttackChargeColor(0);
    if (triggerZone) StrikeWarriorsIn(*triggerZone);
    if (attackVisualObject) attackVisualObject->SetActive(false);
    if (hitGround) hitGround->PlayFeedbacks();
    // isAttacking stays set through the recovery, so hits are still ignored until it is over.
    co_await engine::WaitForSeconds(delayAfterAttackRate);
    isAttacking = false;
    SetRotationControl(true);
    StartWalking();
}

void TrollEnemy::StartSpawn() {
    BaseEnemy::StartSpawn();
    if (agent) agent->SetEnabled(false);
}

void TrollEnemy::EndSpawn() {
    BaseEnemy::EndSpawn();
    // The agent must be on before StartWalking, which picks no target for a disabled one.
    if (agent) agent->SetEnabled(true);
    StartWalking();
}

// Sets isWalking even when no target is found. With no path to follow, Update then finds the walk
// lost and ends it, and the slam comes next, so the cycle goes on without an agent too.
void TrollEnemy::StartWalking() {
    isWalking = true;
    if (animator) AnimatorExtension::SetBool(*animator, walkingParameter, true);
    if (!agent || !agent->enabled()) return;
    for (int k = 0; k < kWanderDraws; ++k) {
        if (agent->SetDestination(GetRandomPosition())) return;
    }
}

void TrollEnemy::StopWalking() {
    isWalking = false;
    if (animator) AnimatorExtension::SetBool(*animator, walkingParameter, false);
}

Vector3 TrollEnemy::GetRandomPosition() const {
    return {horizontalFieldSize.GetRandom(), 0, verticalFieldSize.GetRandom()};
}

void TrollEnemy::OnHit() {
    // Leaves before the base reaction, so nothing in this method interrupts a slam.
    if (isAttacking) return;
    BaseEnemy::OnHit();
    if (isWalking) {
        StopWalking();
        delayAttack = true;
        // A destination at its own feet halts the agent, which would otherwise carry on along the
        // old path.
        if (agent && agent->enabled()) agent->SetDestination(transform().position());
    }
}

void TrollEnemy::HandleDeath() {
    if (agent && agent->enabled()) agent->SetDestination(transform().position());
    // Stopped before the rest, so that a running slam can neither strike after death nor reach its
    // end, where it would give rotation back to the agent and start a walk.
    StopAttack();
    BaseEnemy::HandleDeath();
    SetRotationControl(false);
    // Off the navmesh, so that the body can sink: an agent would hold it up on the floor.
    if (agent) agent->SetEnabled(false);
}

void TrollEnemy::StopAttack() {
    BaseEnemy::StopAttack();
    StopCoroutine(attackCoroutine);
    isAttacking = false;
    // Attack hides this itself after the impact; a slam cut short never gets that far.
    if (attackVisualObject) attackVisualObject->SetActive(false);
}

void TrollEnemy::SetRotationControl(bool on) {
    if (agent) agent->SetUpdateRotation(on);
}
