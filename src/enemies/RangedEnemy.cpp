/*
 * Runs a charge-and-shoot cycle as a coroutine. Update starts Attack once the fire timer is done;
 * Attack measures the aim every frame, hands the last one to Fire and restarts the timer. OnHit
 * and HandleDeath cut the cycle short through StopAttack, which has to undo what Attack had
 * switched on.
 */
#include "src/enemies/RangedEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Quaternion.h"
#include "src/enemies/Projectile.h"
#include "src/game/AnimatorExtension.h"
#include "src/player/PlayerController.h"

using engine::Quaternion;
using engine::Vector3;
using Quillmere::AnimatorExtension;

void RangedEnemy::Start() {
    BaseEnemy::Start();
    fireTimer = Quillmere::Timer(fireRate, true);
}

void RangedEnemy::Update() {
    // The timer restarts only after a shot or a hit, so it does not hold off a second charge while
    // one runs; IsBlockingUpdate has to.
    if (IsBlockingUpdate() || !fireTimer.IsDone()) return;
    attackCoroutine = StartCoroutine(Attack());
}

bool RangedEnemy::AimAtWarrior(Quaternion& aim) const {
    const PlayerController* warrior = PlayerController::i;
    if (!warrior) return false;
    const Vector3 towards = warrior->transform().position() - transform().position();
    // Closer than 0.0001 units there is no usable direction, so the caller's earlier aim stands.
    if (towards.sqrMagnitude() < 1e-8f) return false;
    aim = Quaternion::LookRotation(towards);
    return true;
}

engine::Routine RangedEnemy::Attack() {
    if (chargeAttackStart) chargeAttackStart->PlayFeedbacks();
    isAttacking = true;
    if (animator) AnimatorExtension::SetTrigger(*animator, attackParameter);
    float t = 0;
    // Until the warrior has been measured the shot would go along the enemy's own facing.
    Quaternion aim = transform().rotation();
    if (attackIndicatorObject) attackIndicatorObject->SetActive(true);
    while (t < chargeTime) {
        t += engine::Time::deltaTime();
        const float charge = t / chargeTime;
        if (attackIndicator) attackIndicator->SetLocalScale({charge, 1, 1});
        SetAttackChargeColor(charge);
        AimAtWarrior(aim);
        // With a still warrior 0.8 of the angle remains after one frame and 0.64 after two, so the
        // body trails the aim.
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), aim, AIM_TURN_FACTOR));
        co_await engine::NextFrame();
    }
    if (attackIndicatorObject) attackIndicatorObject->SetActive(false);
    SetAttackChargeColor(0);
    // A charge of no time still aims once.
    if (chargeTime <= 0) AimAtWarrior(aim);
    Fire(aim);
    fireTimer.Start();
    isAttacking = false;
}

void RangedEnemy::Fire(const Quaternion& aim) {
    const Vector3 from = shootSocket ? shootSocket->position() : transform().position();
    // Projectile::Awake launches along the shot's own forward axis, so the rotation given here
    // decides its flight.
    engine::GameObject* shot = engine::Object::Instantiate(projectilePrefab, from, aim);
    if (!shot) return;
    if (Projectile* projectile = shot->GetComponent<Projectile>()) projectile->damage = Damage();
}

void RangedEnemy::OnHit() {
    BaseEnemy::OnHit();
    StopAttack();
    StartHitStun();
    // The stopped coroutine never reaches its own restart of the timer, so it is done here.
    fireTimer.Start();
}

void RangedEnemy::HandleDeath() {
    StopAttack();
    BaseEnemy::HandleDeath();
}

void RangedEnemy::StopAttack() {
    BaseEnemy::StopAttack();
    StopCoroutine(attackCoroutine);
    if (attackIndicatorObject) attackIndicatorObject->SetActive(false);
    isAttacking = false;
}
