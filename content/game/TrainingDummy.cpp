#include "content/game/TrainingDummy.h"

#include <memory>
#include <vector>

#include "content/game/EnemyKit.h"
#include "content/game/FightKit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "src/tutorial/TrainingEnemy.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::PrimitiveType;
using engine::Vector3;
using namespace fight;

// --- Tuning ---

// A dash and a blow, or three blows: the fight phase is a few seconds, not a chore.
constexpr float kHealth = 6;
// Slower than the swarm: it comes to the warrior, it does not chase it.
constexpr float kSpeed = 2.2f;
constexpr float kAcceleration = 10;
// Short: the tutorial is waiting for it.
constexpr float kSpawnTime = 0.8f;
constexpr float kSinkAmount = 2.0f;
constexpr float kSinkDuration = 1.0f;
constexpr float kHitStun = 0.3f;
constexpr float kHeight = 1.9f;
constexpr float kRadius = 0.45f;
// Inside the warrior's blow (2.6 from its centre), clear of its body.
constexpr float kStandOff = 1.6f;

const engine::Color kStraw{0.52f, 0.6f, 0.78f};
const engine::Color kPost{0.2f, 0.24f, 0.4f};
const engine::Color kTarget{0.9f, 0.93f, 1.0f};

// A slow sway at rest, a wobble when struck, a topple when felled.
std::shared_ptr<const engine::AnimatorController> DummyAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("TrainingDummy");
        c->AddTrigger("IsHit");
        c->AddTrigger("IsKilled");
        auto idle = Clip("Idle", 2.0f, true);
        idle->SetCurve("Sack", AnimatedProperty::LocalEulerAnglesZ,
                       AnimationCurve{{0, -3}, {1, 3}, {2, -3}});
        auto wobble = Clip("Wobble", 0.45f, false);
        wobble->SetCurve("Sack", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve{{0, 0}, {0.08f, -22}, {0.2f, 12}, {0.32f, -5}, {0.45f, 0}});
        auto fall = Clip("Fall", 0.5f, false);
        fall->SetCurve("Sack", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve::EaseInOut(0, 0, 0.5f, -80));
        engine::AnimatorState& stand = c->AddState("Idle", idle);
        engine::AnimatorState& hit = c->AddState("Hit", wobble);
        engine::AnimatorState& dead = c->AddState("Dead", fall);
        using Mode = engine::AnimatorConditionMode;
        engine::AnimatorStateTransition& die = c->AddAnyStateTransition(dead);
        die.AddCondition(Mode::If, 0, "IsKilled");
        die.canTransitionToSelf = false;
        c->AddAnyStateTransition(hit).AddCondition(Mode::If, 0, "IsHit");
        engine::AnimatorStateTransition& back = hit.AddTransition(stand);
        back.hasExitTime = true;
        back.duration = 0.05f;
        return c;
    }();
    return controller;
}

}  // namespace

void BuildTrainingDummy(engine::GameObject& root) {
    engine::Rigidbody& body = EnemyBody(root, kRadius, kHeight, 0.6f);
    engine::Transform& t = root.transform();

    static const auto straw = Lit(kStraw);
    static const auto post = Lit(kPost);
    static const auto target = Lit(kTarget, 0.3f);
    static const auto bull = Lit(palette::kDanger, 0.3f);
    engine::Transform& model = Pivot("Model", t, Vector3::zero);
    auto& animator = model.gameObject().AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(DummyAnimator());
    Part("Base", model, PrimitiveType::Cylinder, {0, 0.06f, 0}, {0.9f, 0.06f, 0.9f}, post);
    // The whole figure pivots at its foot, so that a blow rocks it on its post.
    engine::Transform& sack = Pivot("Sack", model, {0, 0.1f, 0});
    std::vector<engine::GameObject*> glow;
    Part("Post", sack, PrimitiveType::Cylinder, {0, 0.45f, 0}, {0.14f, 0.45f, 0.14f}, post);
    glow.push_back(
        &Part("Body", sack, PrimitiveType::Capsule, {0, 1.05f, 0}, {0.8f, 0.5f, 0.6f}, straw));
    glow.push_back(
        &Part("Head", sack, PrimitiveType::Sphere, {0, 1.65f, 0}, Vector3::one * 0.44f, straw));
    Part("Arms", sack, PrimitiveType::Cube, {0, 1.25f, 0}, {1.5f, 0.12f, 0.12f}, post);
    // The target on its chest: what a player aims the dash at.
    Part("Target", sack, PrimitiveType::Cylinder, {0, 1.05f, 0.3f}, {0.46f, 0.02f, 0.46f}, target,
         {90, 0, 0});
    Part("Bull", sack, PrimitiveType::Cylinder, {0, 1.05f, 0.32f}, {0.2f, 0.02f, 0.2f}, bull,
         {90, 0, 0});

    auto& e = root.AddComponent<TrainingEnemy>();
    WireEnemy(e, t, model, body, animator, glow, {.body = kStraw, .height = kHeight});
    e.agent = EnemyAgent(root, kRadius + 0.05f, kHeight, kSpeed, kAcceleration,
                         engine::NavMeshAgent::Avoidance::Swarm);
    e.standOffDistance = kStandOff;
    e.maxHealth = kHealth;
    e.maxHealthPerLevel = 0;
    e.damage = 0;
    e.damagePerLevel = 0;
    e.delayAfterHit = kHitStun;
    e.spawnTime = kSpawnTime;
    e.sinkAmount = kSinkAmount;
    e.sinkDuration = kSinkDuration;
}

}  // namespace content
