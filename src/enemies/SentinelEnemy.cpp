/*
 * Turns on the spot and runs charge, strike and cooldown as one coroutine. Update turns the
 * sentinel and starts ChargeAndStrike when WarriorWithinReach agrees; the same test is made again
 * at the moment of the strike. OnHit and HandleDeath stop the coroutine first, then reset the ring
 * and isAttacking in its place.
 */
#include "src/enemies/SentinelEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "src/player/PlayerController.h"

using engine::Vector3;

void SentinelEnemy::Start() {
    BaseEnemy::Start();
    if (telegraph) {
        // Read before a charge rescales the ring, as the sizes during a charge are shares of this
        // one.
        telegraphScale_ = telegraph->transform().localScale();
        telegraph->SetActive(false);
    }
}

void SentinelEnemy::Update() {
    if (IsBlockingUpdate()) return;
    PlayerController* warrior = PlayerController::i;
    if (!warrior || warrior->IsDead()) return;
    Vector3 towards = warrior->transform().position() - BodyPosition();
    // Height is dropped so that the sentinel stays upright while turning.
    towards.y = 0;
    if (towards.sqrMagnitude() > 1e-6f) {
        const engine::Quaternion facing = engine::Quaternion::RotateTowards(
            transform().rotation(), engine::Quaternion::LookRotation(towards),
            turnSpeed * engine::Time::deltaTime());
        if (body) {
            body->SetRotation(facing);
        } else {
            transform().SetRotation(facing);
        }
    }
    if (WarriorWithinReach()) attack_ = StartCoroutine(ChargeAndStrike());
}

bool SentinelEnemy::WarriorWithinReach() const {
    const PlayerController* warrior = PlayerController::i;
    if (!warrior || warrior->IsDead()) return false;
    Vector3 offset = warrior->transform().position() - BodyPosition();
    offset.y = 0;
    return offset.magnitude() <= attackReach;
}

engine::Routine SentinelEnemy::ChargeAndStrike() {
    isAttacking = true;
    if (chargeAttackStart) chargeAttackStart->PlayFeedbacks();
    if (telegraph) telegraph->SetActive(true);
    for (float elapsed = 0; elapsed < chargeTime; elapsed += engine::Time::deltaTime()) {
        const float charge = chargeTime > 0 ? elapsed / chargeTime : 1.0f;
        SetAttackChargeColor(charge);
        // The ring starts at 0.35 of its size; halfway through the charge it is at 0.35 + 0.65 *
        // 0.5 = 0.675.
        if (telegraph)
            telegraph->transform().SetLocalScale(telegraphScale_ * (0.35f + 0.65f * charge));
        co_await engine::NextFrame();
    }
    SetAttackChargeColor(1);
    if (strikeFeedbacks) strikeFeedbacks->PlayFeedbacks();
    // WarriorWithinReach has just ruled out a null warrior, so the pointer is used directly.
    if (WarriorWithinReach()) PlayerController::i->TakeDamage(Damage());
    StopAttack();
    co_await engine::WaitForSeconds(attackCooldown);
    isAttacking = false;
}

// This override leaves attack_ alone, since ChargeAndStrike calls it before waiting out its
// cooldown.
void SentinelEnemy::StopAttack() {
    BaseEnemy::StopAttack();
    if (telegraph) telegraph->SetActive(false);
}

void SentinelEnemy::OnHit() {
    BaseEnemy::OnHit();
    // A hit during the cooldown also drops what is left of that wait.
    StopCoroutine(attack_);
    StopAttack();
    isAttacking = false;
    StartHitStun();
}

void SentinelEnemy::HandleDeath() {
    StopCoroutine(attack_);
    StopAttack();
    isAttacking = false;
    BaseEnemy::HandleDeath();
}
