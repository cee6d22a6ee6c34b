#pragma once
// What every enemy of the arena shares: a level that scales its health and damage, a spawn phase
// in which it can be neither hurt nor targeted, damage intake with a floating number and a pooled
// health bar, a hit reaction, a timed knock-back through the physics step with the stun after
// it, the glow of a charging attack, and a death that drops gold, sinks the body and removes it.
//
// Kinds derive from it and add movement and attacks; their per-frame step does nothing while
// IsBlockingUpdate holds. The creator sets the level right after creating an enemy, before its
// start-up step runs.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "src/game/AnimatorParameter.h"
#include "src/game/Events.h"
#include "src/ui/HealthbarData.h"
#include "src/util/MinMaxFloat.h"

namespace engine {
class Animator;
class FeedbackPlayer;
class GameObject;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Quillmere {
class TriggerZone;
}

class UI_WorldFillbar;

class BaseEnemy : public engine::Behaviour {
public:
    // Hidden during the spawn phase.
    engine::Ref<engine::GameObject> characterObject;
    // Moved by the knock-back; the warrior reads its position.
    engine::Ref<engine::Rigidbody> body;
    // Played on every hit that does not kill.
    engine::Ref<engine::FeedbackPlayer> hitFeedbacks;
    engine::Ref<engine::FeedbackPlayer> deathFeedbacks;
    // Played by the warrior's lightning power-up on each hit.
    engine::Ref<engine::FeedbackPlayer> lightningHit;
    engine::Ref<engine::FeedbackPlayer> startSpawn;
    engine::Ref<engine::FeedbackPlayer> spawn;
    // Played by the kinds when an attack starts charging.
    engine::Ref<engine::FeedbackPlayer> chargeAttackStart;
    // The coin dropped on death.
    engine::Prefab goldPrefab;
    int numGoldObjects = 3;
    engine::Ref<engine::Animator> animator;
    Quillmere::AnimatorParameter deadParameter{"IsKilled"};
    Quillmere::AnimatorParameter hitParameter{"IsHit"};
    bool knockBackEnabled = true;
    // Extra knock-back distance beyond the attack's end point.
    Quillmere::MinMaxFloat knockBackDistFromPlayer{3, 4};
    // The stun that remains after the knock-back movement ends, seconds.
    float delayAfterKnockBack = 1.2f;
    float delayAfterHit = 1.5f;
    // The renderers that show the attack-charge glow.
    std::vector<engine::Ref<engine::Renderer>> renderers;
    // Charge progress to the glow's value.
    engine::AnimationCurve chargeColorCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // At level 0, and added per level.
    float damage = 10;
    float damagePerLevel = 5;
    float maxHealth = 10;
    float maxHealthPerLevel = 10;
    engine::Ref<engine::Transform> healthbarSocket;
    engine::Ref<engine::Transform> damageNumberSocket;
    HealthbarData healthbarData;
    float sinkDelay = 1;
    float sinkDuration = 2;
    float sinkAmount = 1;
    float spawnTime = 2;

private:
    int level = 0;
    engine::Ref<UI_WorldFillbar> healthbar;

public:
    // Raised once, on death, with the enemy's own transform.
    Quillmere::TransformEvent onDeath;
    // Health as a fraction of MaxHealth, on every change.
    Quillmere::FloatEvent onHealthChanged;

private:
    engine::MaterialPropertyBlock propertyBlock;
    float health = 0;
    engine::Coroutine knockBackCoroutine;

protected:
    bool isAttacking = false;
    bool isStunned = false;

private:
    bool isSpawning = true;
    // The glow's material property, looked up once for the class.
    static const int AttackChargeAlpha;

public:
    float Health() const { return health; }
    // Stores the value unclamped and raises onHealthChanged.
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth + maxHealthPerLevel * static_cast<float>(level); }
    bool IsDead() const { return health <= 0; }
    bool IsTargetable() const { return health > 0 && !isSpawning; }
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    // Where the body is in the simulation (the transform's position without a body).
    engine::Vector3 BodyPosition() const;

    // Damage without knock-back. False, and nothing happens, while dead or spawning; a negative
    // or NaN amount is refused the same way (it would heal, or leave a health that is neither
    // alive nor dead).
    bool TryTakeDamage(float damage);
    // The dash's hit: the damage, then a knock-back of `knockBackDuration` seconds to `endPosition`
    // when the attacker's dash met a wall, else to `endPosition` plus `direction` times a distance
    // drawn from knockBackDistFromPlayer.
    void Hit(float damage, float knockBackDuration, const engine::Vector3& endPosition,
             const engine::Vector3& direction, bool hitWall);
    // Stops the knock-back where it stands; the stun stays until KnockBackEnd.
    void StopKnockBack();
    virtual void KnockBackEnd() { isStunned = false; }

    void Start() override;
    // An enemy removed while alive gives its health bar back, so that the bar never listens to
    // an event that is gone.
    void OnDestroy() override;

protected:
    virtual bool IsBlockingUpdate() const;
    virtual void StartSpawn();
    virtual void EndSpawn();
    virtual void OnHit();
    virtual void HandleDeath();
    virtual void StartKnockBack(const engine::Vector3& targetPos, float duration);
    virtual void StopAttack() { SetAttackChargeColor(0); }

    float Damage() const { return damage + damagePerLevel * static_cast<float>(level); }
    void SetDamage(float value) { damage = value; }
    void StartHitStun();
    // The glow for charge progress `a`: 0 none, 1 fully charged.
    void SetAttackChargeColor(float a);
    // A strike: every collider in the zone now, skipping vanished ones, that carries the warrior
    // takes this enemy's Damage.
    void StrikeWarriorsIn(Quillmere::TriggerZone& zone) const;

private:
    engine::Routine SpawnRoutine();
    engine::Routine HitStun();
    engine::Routine Move(engine::Vector3 targetPos, float duration);
    engine::Routine _Death();
    void SpawnGold();
    // A knock-back towards level geometry stops short of it instead of passing through.
    engine::Vector3 StopShortOfWalls(const engine::Vector3& targetPos) const;
};
