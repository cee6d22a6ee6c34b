/*
 * Runs an enemy's life as coroutines around a few shared flags. Start attaches the health bar,
 * fills the health and begins the spawn phase. Hit goes through TryTakeDamage, which ends in
 * either OnHit or HandleDeath, and then starts a knock-back whose Move routine clears the stun
 * through KnockBackEnd. HandleDeath stops the running routines before it starts the one that sinks
 * and destroys the object.
 */
#include "src/enemies/BaseEnemy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "src/game/AnimatorExtension.h"
#include "src/game/GameController.h"
#include "src/game/TriggerZone.h"
#include "src/player/PlayerController.h"
#include "src/ui/UI_DamageNumbers.h"
#include "src/ui/UI_HealthBars.h"
#include "src/ui/UI_WorldSpace.h"

using engine::Vector3;
using Quillmere::AnimatorExtension;

const int BaseEnemy::AttackChargeAlpha = engine::Shader::PropertyToID("_AttackChargeAlpha");

namespace {

// Null when there is no game controller or it has no world-space UI, so callers test the result
// before using it.
UI_WorldSpace* WorldSpaceOfTheRun() {
    Quillmere::GameController* gc = Quillmere::BaseGameController::gameController;
    return gc ? gc->worldSpace.get() : nullptr;
}

}  // namespace

void BaseEnemy::SetHealth(float value) {
    health = value;
    // The fraction can leave the range 0 to 1: a blow of 15 on an enemy with 10 of 10 health
    // reports -0.5.
    onHealthChanged.Invoke(value / MaxHealth());
}

Vector3 BaseEnemy::BodyPosition() const {
    return body ? body->position() : transform().position();
}

bool BaseEnemy::IsBlockingUpdate() const {
    const Quillmere::GameController* gc = Quillmere::BaseGameController::gameController;
    return isAttacking || health <= 0 || isStunned || isSpawning || (gc && gc->IsPaused());
}

void BaseEnemy::Start() {
    // The bar is attached before SetHealth so that it receives the first, full value. MaxHealth
    // depends on the level, which therefore has to be set by now.
    if (UI_WorldSpace* world = WorldSpaceOfTheRun(); world && world->healthBars) {
        healthbar =
            world->healthBars->AddHealthbar(healthbarSocket ? healthbarSocket.get() : &transform(),
                                            onHealthChanged, healthbarData, MaxHealth());
    }
    SetHealth(MaxHealth());
    StartCoroutine(SpawnRoutine());
    propertyBlock.Clear();
    // The glow at rest, written once now so that each renderer's block has room for it before
    // the first charge: charging then allocates nothing mid-fight.
    SetAttackChargeColor(0);
}

void BaseEnemy::OnDestroy() {
    // After a death the reference is already empty, so the bar is not given back twice.
    UI_WorldFillbar* bar = healthbar.get();
    if (!bar) return;
    if (UI_WorldSpace* world = WorldSpaceOfTheRun(); world && world->healthBars) {
        world->healthBars->RemoveHealthbar(*bar);
    } else {
        bar->Cleanup();
    }
    healthbar.reset();
}

engine::Routine BaseEnemy::SpawnRoutine() {
    // isSpawning is true from construction, so the enemy is already protected during this frame,
    // before StartSpawn runs.
    co_await engine::NextFrame();
    StartSpawn();
    co_await engine::WaitForSeconds(spawnTime);
    EndSpawn();
}

void BaseEnemy::StartSpawn() {
    if (startSpawn) startSpawn->PlayFeedbacks();
    isSpawning = true;
    if (characterObject) characterObject->SetActive(false);
}

void BaseEnemy::EndSpawn() {
    if (spawn) spawn->PlayFeedbacks();
    isSpawning = false;
    if (characterObject) characterObject->SetActive(true);
}

bool BaseEnemy::TryTakeDamage(float amount) {
    if (health <= 0 || isSpawning) return false;
    // NaN compares false with everything, so `amount < 0` alone would let it through. Zero is
    // accepted and counts as a hit, with its number and reaction.
    if (std::isnan(amount) || amount < 0) {
        engine::Debug::LogWarning("An enemy ignores a damage of " + std::to_string(amount), this);
        return false;
    }
    if (UI_WorldSpace* world = WorldSpaceOfTheRun(); world && world->damageNumbers) {
        world->damageNumbers->Spawn(
            damageNumberSocket ? damageNumberSocket->position() : transform().position(), amount);
    }
    SetHealth(health - amount);
    if (health <= 0) {
        HandleDeath();
    } else {
        OnHit();
        if (hitFeedbacks) hitFeedbacks->PlayFeedbacks();
    }
    return true;
}

void BaseEnemy::Hit(float amount, float knockBackDuration, const Vector3& endPosition,
                    const Vector3& direction, bool hitWall) {
    // A killing blow also returns true, so the dead body is still knocked back. That routine
    // starts after HandleDeath has stopped the others, and so runs alongside the sinking.
    if (!TryTakeDamage(amount)) return;
    // `direction` is not normalised here, so its length scales the extra distance: a unit vector
    // and a draw of 3.5 add 3.5 units.
    const Vector3 target =
        hitWall ? endPosition : endPosition + direction * knockBackDistFromPlayer.GetRandom();
    StartKnockBack(target, knockBackDuration);
}

void BaseEnemy::OnHit() {
    if (animator) AnimatorExtension::SetTrigger(*animator, hitParameter);
}

void BaseEnemy::StartHitStun() {
    StartCoroutine(HitStun());
}

engine::Routine BaseEnemy::HitStun() {
    isStunned = true;
    co_await engine::WaitForSeconds(delayAfterHit);
    isStunned = false;
}

void BaseEnemy::StartKnockBack(const Vector3& targetPos, float duration) {
    if (!knockBackEnabled) return;
    isStunned = true;
    // The earlier routine has to end first, or it would keep moving the body and its KnockBackEnd
    // would clear the stun of the new knock-back.
    StopKnockBack();
    knockBackCoroutine = StartCoroutine(Move(StopShortOfWalls(targetPos), duration));
}

void BaseEnemy::StopKnockBack() {
    StopCoroutine(knockBackCoroutine);
}

// The target is taken by value because the routine outlives the caller's argument. With a physics
// step of 0.02 s and a duration of 0.2 s, t grows by 0.1 a step and the move takes about ten
// steps; the fallback step of 2 ends the loop after one.
engine::Routine BaseEnemy::Move(Vector3 targetPos, float duration) {
    // The time left of a dash can come out negative on its very last step: such a knock-back
    // takes no time, like one of zero duration, rather than running backwards for ever.
    const float step = duration > 0 ? engine::Time::fixedDeltaTime() / duration : 2.0f;
    const Vector3 from = BodyPosition();
    float t = 0;
    do {
        co_await engine::WaitForFixedUpdate();
        t += step;
        // Interpolating from the fixed start keeps the speed even. Without a body nothing moves
        // during the loop, and the transform jumps to the target after it.
        if (body) body->MovePosition(Vector3::Lerp(from, targetPos, engine::Mathf::Clamp01(t)));
    } while (t <= 1);
    if (body) {
        body->MovePosition(targetPos);
    } else {
        transform().SetPosition(targetPos);
    }
    // isStunned is still set here, so the enemy stays blocked for this delay too.
    co_await engine::WaitForSeconds(delayAfterKnockBack);
    KnockBackEnd();
}

Vector3 BaseEnemy::StopShortOfWalls(const Vector3& targetPos) const {
    const Vector3 from = BodyPosition();
    Vector3 path = targetPos - from;
    // Only the horizontal path is tested, and the target's own height is put back in the result.
    path.y = 0;
    const float length = path.magnitude();
    // Too short a path has no usable direction, and dividing by its length could divide by zero.
    if (length < 1e-4f) return targetPos;
    // The body's own half width keeps it from ending inside the wall it was pushed at.
    float clearance = 0.5f;
    if (const engine::Collider* collider = GetComponent<engine::Collider>()) {
        const Vector3 extents = collider->bounds().extents;
        clearance = std::max(extents.x, extents.z);
    }
    engine::RaycastHit hit;
    const Vector3 dir = path / length;
    // The ray reaches past the target by the clearance, to catch a wall the body would overlap on
    // arrival. With a path of 4 and a clearance of 0.5, a wall at 4.2 stops the body at 3.7, and
    // one at 0.3 leaves it where it is.
    if (!engine::Physics::Raycast(from, dir, length + clearance,
                                  engine::LayerMask::GetMask({"World"}), hit))
        return targetPos;
    const float reach = std::max(0.0f, hit.distance - clearance);
    const Vector3 stop = from + dir * reach;
    return {stop.x, targetPos.y, stop.z};
}

void BaseEnemy::HandleDeath() {
    if (UI_WorldSpace* world = WorldSpaceOfTheRun(); world && world->healthBars && healthbar)
        world->healthBars->RemoveHealthbar(*healthbar);
    // Emptied so that OnDestroy, which follows the sinking, finds no bar to return.
    healthbar.reset();
    StopKnockBack();
    if (animator) AnimatorExtension::SetTrigger(*animator, deadParameter);
    onDeath.Invoke(transform());
    if (deathFeedbacks) deathFeedbacks->PlayFeedbacks();
    SpawnGold();
    // This has to come before _Death is started, or it would stop that routine as well. It also
    // ends a pending hit stun.
    StopAllCoroutines();
    StartCoroutine(_Death());
}

void BaseEnemy::SpawnGold() {
    if (!goldPrefab) return;
    const Vector3 at = transform().position() + Vector3::up;
    for (int k = 0; k < numGoldObjects; ++k)
        engine::Object::Instantiate(goldPrefab, at, engine::Quaternion::identity);
}

engine::Routine BaseEnemy::_Death() {
    co_await engine::WaitForSeconds(sinkDelay);
    const Vector3 from = transform().position();
    const Vector3 to = from + Vector3::down * sinkAmount;
    float t = 0;
    while (true) {
        // Tested before the step, so the fully sunk position lasts until the next frame before the
        // object is destroyed. With a sinkDuration of 2, t reaches 1 after about two seconds.
        if (t >= 1) {
            engine::Object::Destroy(gameObject());
            co_return;
        }
        t += engine::Time::deltaTime() / sinkDuration;
        transform().SetPosition(Vector3::Lerp(from, to, engine::Mathf::Clamp01(t)));
        co_await engine::NextFrame();
    }
}

void BaseEnemy::SetAttackChargeColor(float a) {
    const float v = chargeColorCurve.Evaluate(a);
    for (const auto& renderer : renderers) {
        if (!renderer) continue;
        // One block serves all renderers in turn. Reading each renderer's values first keeps its
        // other properties, which writing the block back would otherwise replace.
        renderer->GetPropertyBlock(propertyBlock);
        propertyBlock.SetFloat(AttackChargeAlpha, v);
        renderer->SetPropertyBlock(propertyBlock);
    }
}

void BaseEnemy::StrikeWarriorsIn(Quillmere::TriggerZone& zone) const {
    // By index: a blow that kills the warrior may change what the zone holds.
    for (std::size_t k = 0; k < zone.targets.size(); ++k) {
        engine::Collider* collider = zone.targets[k].get();
        if (!collider) continue;
        if (PlayerController* warrior = collider->GetComponent<PlayerController>())
            warrior->TakeDamage(Damage());
    }
}
