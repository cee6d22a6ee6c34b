#include "content/game/Sentinel.h"

#include <memory>

#include "content/game/Coin.h"
#include "content/game/FightKit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "src/enemies/SentinelEnemy.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::PrimitiveType;
using engine::Vector3;
using namespace fight;

// --- Tuning ---

// Two blows' worth of damage a strike: five strikes fell a fresh warrior, so a careless stand
// costs a lot but a single slip does not end the run (the default of 10 would end it at once).
constexpr float kDamage = 2;
constexpr float kDamagePerLevel = 1;
// Its reach is a little short of the warrior's blow (2.6): stepping in to the edge is rewarded.
constexpr float kReach = 2.4f;
// Long enough to see and dodge at a glance, short enough to punish standing still.
constexpr float kCharge = 0.9f;
constexpr float kCooldown = 1.4f;
// Shorter than the warrior's swing interval, so that blows alone do not lock it for ever.
constexpr float kHitStun = 0.3f;
// The spawn phase: long enough to notice it appearing, short enough not to wait for.
constexpr float kSpawnTime = 1.2f;
// Sinks all the way into the floor, briskly.
constexpr float kSinkAmount = 2.6f;
constexpr float kSinkDuration = 1.2f;
constexpr float kHeight = 2.2f;
constexpr float kRadius = 0.55f;

// Meshes every sentinel shares: parts of one mesh and surface are drawn together, one draw for
// the whole crowd, where a mesh made per sentinel would cost a draw each.
const std::shared_ptr<engine::Mesh>& HornMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Cone(12);
    return mesh;
}
const std::shared_ptr<engine::Mesh>& TelegraphMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Ring(0.82f, 48);
    return mesh;
}

std::shared_ptr<const engine::AnimatorController> SentinelAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Sentinel");
        c->AddTrigger("IsHit");
        c->AddTrigger("IsKilled");
        auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.6f, true);
        idle->SetCurve("Upper", AnimatedProperty::LocalEulerAnglesZ,
                       AnimationCurve{{0, -3}, {0.8f, 3}, {1.6f, -3}});
        auto flinch = std::make_shared<engine::AnimationClip>("Flinch", 0.25f, false);
        flinch->SetCurve("Upper", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve{{0, 0}, {0.06f, -18}, {0.25f, 0}});
        flinch->SetCurve("Upper", AnimatedProperty::LocalScaleY,
                         AnimationCurve{{0, 1}, {0.06f, 0.88f}, {0.25f, 1}});
        auto fall = std::make_shared<engine::AnimationClip>("Fall", 0.5f, false);
        fall->SetCurve("Upper", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve::EaseInOut(0, 0, 0.5f, -70));
        fall->SetCurve("Upper", AnimatedProperty::LocalPositionY,
                       AnimationCurve::EaseInOut(0, 1.1f, 0.5f, 0.5f));
        engine::AnimatorState& stand = c->AddState("Idle", idle);
        engine::AnimatorState& hit = c->AddState("Hit", flinch);
        engine::AnimatorState& dead = c->AddState("Dead", fall);
        engine::AnimatorStateTransition& die = c->AddAnyStateTransition(dead);
        die.AddCondition(engine::AnimatorConditionMode::If, 0, "IsKilled");
        die.canTransitionToSelf = false;
        c->AddAnyStateTransition(hit).AddCondition(engine::AnimatorConditionMode::If, 0, "IsHit");
        engine::AnimatorStateTransition& back = hit.AddTransition(stand);
        back.hasExitTime = true;
        back.duration = 0.05f;
        return c;
    }();
    return controller;
}

}  // namespace

void BuildSentinel(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    engine::Transform& t = root.transform();
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetFreezeRotation(true);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(kRadius);
    capsule.SetHeight(kHeight);
    capsule.SetCenter({0, kHeight * 0.5f, 0});
    engine::BlobShadow::AddTo(root, 0.8f, 0.5f);

    const auto skin = Lit(palette::kEnemyBody);
    const auto dark = Lit(palette::kEnemyDark);
    const auto eyes = Lit(engine::Color(0.8f, 0.95f, 1.0f), 0.9f);
    engine::Transform& model = Pivot("Model", t, Vector3::zero);
    auto& animator = model.gameObject().AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(SentinelAnimator());
    engine::Transform& upper = Pivot("Upper", model, {0, 1.1f, 0});
    std::vector<engine::GameObject*> parts;
    parts.push_back(
        &Part("Legs", model, PrimitiveType::Cylinder, {0, 0.35f, 0}, {0.8f, 0.35f, 0.7f}, dark));
    parts.push_back(
        &Part("Torso", upper, PrimitiveType::Capsule, {0, 0.15f, 0}, {1.1f, 0.62f, 0.85f}, skin));
    parts.push_back(&Part("ShoulderL", upper, PrimitiveType::Sphere, {-0.6f, 0.42f, 0},
                          Vector3::one * 0.46f, dark));
    parts.push_back(&Part("ShoulderR", upper, PrimitiveType::Sphere, {0.6f, 0.42f, 0},
                          Vector3::one * 0.46f, dark));
    parts.push_back(&Part("Head", upper, PrimitiveType::Sphere, {0, 0.82f, 0.05f},
                          {0.52f, 0.48f, 0.52f}, skin));
    // Horns: the outline that tells an enemy from the warrior before colour does.
    parts.push_back(
        &MeshPart("HornL", upper, HornMesh(), {-0.2f, 1.1f, 0}, {0.16f, 0.42f, 0.16f}, dark));
    parts.push_back(
        &MeshPart("HornR", upper, HornMesh(), {0.2f, 1.1f, 0}, {0.16f, 0.42f, 0.16f}, dark));
    Part("EyeL", upper, PrimitiveType::Sphere, {-0.11f, 0.86f, 0.27f}, Vector3::one * 0.1f, eyes);
    Part("EyeR", upper, PrimitiveType::Sphere, {0.11f, 0.86f, 0.27f}, Vector3::one * 0.1f, eyes);
    parts.push_back(&Part("Fist", upper, PrimitiveType::Sphere, {0.55f, -0.05f, 0.45f},
                          Vector3::one * 0.36f, dark));

    // The charge's ground ring, in the danger hue; grown from a third of its size to the full
    // reach while the strike charges.
    engine::GameObject& telegraph = MeshPart(
        "Telegraph", t, TelegraphMesh(), {0, 0.04f, 0}, {2 * kReach, 1, 2 * kReach},
        Marker(engine::Color(palette::kDanger.r, palette::kDanger.g, palette::kDanger.b, 0.7f)));
    engine::Transform& healthSocket = Pivot("HealthbarSocket", t, {0, kHeight + 0.75f, 0});
    engine::Transform& numberSocket = Pivot("DamageNumberSocket", t, {0, kHeight + 0.2f, 0});

    const Sounds& sounds = Sounds::Get();
    engine::Transform& feedback = Pivot("Feedbacks", t, Vector3::zero);
    auto& e = root.AddComponent<SentinelEnemy>();
    e.characterObject = model.gameObject();
    e.body = body;
    e.animator = animator;
    for (engine::GameObject* part : parts)
        e.renderers.emplace_back(part->GetComponent<engine::MeshRenderer>());
    BundleStyle hit{.sound = sounds.enemyHit,
                    .volume = 0.6f,
                    .burst = BurstStyle{palette::kSpark, 10, 4, 0.2f, 0.25f, 0.5f, true},
                    .burstAt = {0, 1.3f, 0}};
    hit.punch = model;
    hit.punchAmount = 0.18f;
    e.hitFeedbacks = Bundle(feedback, "Hit", hit);
    // A kill stops the game for a few frames, so that it lands.
    e.deathFeedbacks =
        Bundle(feedback, "Death",
               {.sound = sounds.enemyDeath,
                .volume = 0.8f,
                .burst = BurstStyle{palette::kEnemyBody, 22, 4, 0.3f, 0.5f, 0.8f, false},
                .burstAt = {0, 1.2f, 0},
                .shake = 0.15f,
                .shakeDuration = 0.15f,
                .hitStop = 0.07f});
    e.lightningHit = Bundle(feedback, "LightningHit",
                            {.sound = sounds.lightning,
                             .volume = 0.4f,
                             .burst = BurstStyle{palette::kLightning, 12, 5, 0.2f, 0.3f, 0, true},
                             .burstAt = {0, 1.3f, 0}});
    const BurstStyle portal{engine::Color(0.5f, 0.6f, 1.0f), 18, 2, 0.3f, 0.6f, -0.5f, true};
    e.startSpawn =
        Bundle(feedback, "StartSpawn",
               {.sound = sounds.spawn, .volume = 0.4f, .burst = portal, .burstAt = {0, 0.2f, 0}});
    e.spawn = Bundle(feedback, "Spawn", {.burst = portal, .burstAt = {0, 1, 0}});
    e.chargeAttackStart = Bundle(feedback, "ChargeStart", {.sound = sounds.charge, .volume = 0.4f});
    e.strikeFeedbacks =
        Bundle(feedback, "Strike",
               {.sound = sounds.strike,
                .volume = 0.7f,
                .burst = BurstStyle{palette::kDanger, 16, 5, 0.25f, 0.3f, 0.4f, true},
                .burstAt = {0, 0.3f, 1.2f},
                .shake = 0.1f});
    e.goldPrefab = engine::Prefab(kCoinPrefab);
    e.damage = kDamage;
    e.damagePerLevel = kDamagePerLevel;
    e.delayAfterHit = kHitStun;
    e.spawnTime = kSpawnTime;
    e.sinkAmount = kSinkAmount;
    e.sinkDuration = kSinkDuration;
    e.healthbarSocket = healthSocket;
    e.damageNumberSocket = numberSocket;
    e.healthbarData.color = engine::Color(0.92f, 0.26f, 0.24f);
    e.chargeColorCurve = AnimationCurve{{0, 0}, {0.7f, 0.5f}, {1, 1.2f}};
    e.attackReach = kReach;
    e.chargeTime = kCharge;
    e.attackCooldown = kCooldown;
    e.telegraph = telegraph;
}

}  // namespace content
