#include "content/game/Horde.h"

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "content/game/EnemyKit.h"
#include "content/game/FightKit.h"
#include "content/game/Warrior.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "src/enemies/HordeEnemy.h"
#include "src/game/TriggerZone.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::PrimitiveType;
using engine::Vector3;
using namespace fight;

// --- Tuning ---

// Three blows, or a dash and a blow: a swarm falls fast, one by one.
constexpr float kHealth = 6;
constexpr float kHealthPerLevel = 1.5f;
// A tenth of a fresh warrior a strike: many of them are what makes them dangerous.
constexpr float kDamage = 1;
constexpr float kDamagePerLevel = 0.25f;
// The shortest telegraph of the three kinds (it is the weakest blow), still longer than a dodge's
// reaction at a glance.
constexpr float kCharge = 0.6f;
constexpr float kRecovery = 0.7f;
constexpr float kAttackRate = 0.8f;
// It stops a little inside its reach, so that a warrior standing still is always struck.
constexpr float kAttackDistance = 1.7f;
// Quick, but a quarter of a dodge's pace: the swarm keeps up with a warrior that stands and
// turns, never with one that dodges.
constexpr float kSpeed = 3.4f;
constexpr float kAcceleration = 14;
constexpr float kSpawnTime = 1.0f;
constexpr float kSinkAmount = 1.6f;
constexpr float kSinkDuration = 0.9f;
constexpr float kHitStun = 0.35f;
// The figure is built 1.3 units tall and shown a fifth larger: small beside the warrior, still
// readable at phone size.
constexpr float kFigureScale = 1.2f;
constexpr float kHeight = 1.3f * kFigureScale;
constexpr float kRadius = 0.45f;
// The strike's zone: a ball in front, at chest height of the warrior.
constexpr float kZoneAhead = 0.85f;
constexpr float kZoneRadius = 0.85f;
const Vector3 kZoneCenter{0, 0.8f, kZoneAhead};

// Walk, charge (the claws drawn back, the disc growing to the strike's reach), the strike's
// lunge, a flinch and a fall.
std::shared_ptr<const engine::AnimatorController> HordeAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Horde");
        c->AddBool("IsWalking");
        c->AddTrigger("Attack");
        c->AddTrigger("IsHit");
        c->AddTrigger("IsKilled");

        auto idle = Clip("Idle", 1.0f, true);
        idle->SetCurve("Body", AnimatedProperty::LocalScaleY,
                       AnimationCurve{{0, 1}, {0.5f, 1.06f}, {1, 1}});

        // A scurry: a quick bob, four a second (its legs are hidden under it from above).
        auto walk = Clip("Walk", 0.5f, true);
        walk->SetCurve(
            "Body", AnimatedProperty::LocalPositionY,
            AnimationCurve{
                {0, 0.62f}, {0.125f, 0.7f}, {0.25f, 0.62f}, {0.375f, 0.7f}, {0.5f, 0.62f}});
        walk->SetCurve("Body", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve{{0, 12}, {0.5f, 12}});

        // In the figure's own (scaled) space.
        const float r = 2 * (kZoneRadius + kWarriorBodyRadius) / kFigureScale;
        auto charge = Clip("Charge", kCharge, false);
        charge->SetCurve("Body", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve::EaseInOut(0, 0, kCharge, -22));
        for (const char* claw : {"Body/ClawL", "Body/ClawR"})
            charge->SetCurve(claw, AnimatedProperty::LocalEulerAnglesX,
                             AnimationCurve::EaseInOut(0, 0, kCharge, -70));
        const AnimationCurve grow{{0, r * 0.35f}, {kCharge, r}};
        charge->SetCurve("StrikeMark", AnimatedProperty::LocalScaleX, grow);
        charge->SetCurve("StrikeMark", AnimatedProperty::LocalScaleZ, grow);

        auto strike = Clip("Strike", 0.3f, false);
        strike->SetCurve("Body", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve{{0, -22}, {0.06f, 28}, {0.3f, 0}});
        strike->SetCurve("Body", AnimatedProperty::LocalPositionZ,
                         AnimationCurve{{0, 0}, {0.06f, 0.35f}, {0.3f, 0}});
        for (const char* claw : {"Body/ClawL", "Body/ClawR"})
            strike->SetCurve(claw, AnimatedProperty::LocalEulerAnglesX,
                             AnimationCurve{{0, -70}, {0.06f, 40}, {0.3f, 0}});
        const AnimationCurve fade{{0, r}, {0.1f, r}, {0.18f, 0}};
        strike->SetCurve("StrikeMark", AnimatedProperty::LocalScaleX, fade);
        strike->SetCurve("StrikeMark", AnimatedProperty::LocalScaleZ, fade);

        auto flinch = Clip("Flinch", 0.25f, false);
        flinch->SetCurve("Body", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve{{0, 0}, {0.06f, -25}, {0.25f, 0}});
        auto fall = Clip("Fall", 0.4f, false);
        fall->SetCurve("Body", AnimatedProperty::LocalEulerAnglesZ,
                       AnimationCurve::EaseInOut(0, 0, 0.4f, 110));
        fall->SetCurve("Body", AnimatedProperty::LocalPositionY,
                       AnimationCurve::EaseInOut(0, 0.65f, 0.4f, 0.35f));

        engine::AnimatorState& stand = c->AddState("Idle", idle);
        engine::AnimatorState& move = c->AddState("Walk", walk);
        engine::AnimatorState& wind = c->AddState("Charge", charge);
        engine::AnimatorState& blow = c->AddState("Strike", strike);
        engine::AnimatorState& hit = c->AddState("Hit", flinch);
        engine::AnimatorState& dead = c->AddState("Dead", fall);
        using Mode = engine::AnimatorConditionMode;
        engine::AnimatorStateTransition& die = c->AddAnyStateTransition(dead);
        die.AddCondition(Mode::If, 0, "IsKilled");
        die.canTransitionToSelf = false;
        c->AddAnyStateTransition(hit).AddCondition(Mode::If, 0, "IsHit");
        c->AddAnyStateTransition(wind).AddCondition(Mode::If, 0, "Attack");
        stand.AddTransition(move).AddCondition(Mode::If, 0, "IsWalking");
        move.AddTransition(stand).AddCondition(Mode::IfNot, 0, "IsWalking");
        engine::AnimatorStateTransition& land = wind.AddTransition(blow);
        land.hasExitTime = true;
        for (engine::AnimatorState* s : {&blow, &hit}) {
            engine::AnimatorStateTransition& back = s->AddTransition(stand);
            back.hasExitTime = true;
            back.duration = 0.05f;
        }
        return c;
    }();
    return controller;
}

}  // namespace

void BuildHorde(engine::GameObject& root) {
    engine::Rigidbody& body = EnemyBody(root, kRadius, kHeight, 0.6f);
    engine::Transform& t = root.transform();

    static const auto skin = Lit(palette::kHordeBody);
    static const auto dark = Lit(palette::kHordeDark);
    static const auto eyes = Lit(palette::kEnemyEyes, 0.9f);
    engine::Transform& model = Pivot("Model", t, Vector3::zero);
    model.SetLocalScale(Vector3::one * kFigureScale);
    auto& animator = model.gameObject().AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(HordeAnimator());
    engine::Transform& torso = Pivot("Body", model, {0, 0.62f, 0});
    // The charge glows in the head and claws, what strikes; the teal body keeps the kind's colour.
    std::vector<engine::GameObject*> glow;
    Part("Torso", torso, PrimitiveType::Sphere, {0, 0, -0.05f}, {0.85f, 0.66f, 1.0f}, skin);
    glow.push_back(
        &Part("Head", torso, PrimitiveType::Sphere, {0, 0.12f, 0.46f}, {0.5f, 0.44f, 0.5f}, skin));
    // The spiked back: the swarm's outline from the camera above.
    static const auto back =
        MergedMesh("HordeBack", {{ConeMesh(), {0, 0.3f, 0.12f}, {0.2f, 0.36f, 0.2f}},
                                 {ConeMesh(), {0, 0.3f, -0.14f}, {0.2f, 0.42f, 0.2f}},
                                 {ConeMesh(), {0, 0.22f, -0.4f}, {0.2f, 0.32f, 0.2f}}});
    MeshPart("Spikes", torso, back, Vector3::zero, Vector3::one, dark);
    for (const auto& [name, x] : {std::pair{"ClawL", -0.36f}, std::pair{"ClawR", 0.36f}}) {
        engine::Transform& claw = Pivot(name, torso, {x, -0.05f, 0.32f});
        engine::GameObject& blade =
            MeshPart("Blade", claw, ConeMesh(), {0, 0, 0}, {0.16f, 0.42f, 0.16f}, dark);
        blade.transform().SetLocalEulerAngles({90, 0, 0});
        glow.push_back(&blade);
    }
    const auto& ball = engine::Primitives::Get(PrimitiveType::Sphere);
    static const auto eyePair =
        MergedMesh("HordeEyes", {{ball, {-0.12f, 0.2f, 0.66f}, Vector3::one * 0.1f},
                                 {ball, {0.12f, 0.2f, 0.66f}, Vector3::one * 0.1f}});
    MeshPart("Eyes", torso, eyePair, Vector3::zero, Vector3::one, eyes);

    // The strike's mark: hidden at rest (no size), grown over the charge by the animation.
    engine::GameObject& mark =
        GroundDisc("StrikeMark", model, {0, 0.04f, kZoneAhead / kFigureScale},
                   kZoneRadius + kWarriorBodyRadius, 0.45f);
    mark.transform().SetLocalScale({0, 1, 0});

    auto& e = root.AddComponent<HordeEnemy>();
    WireEnemy(e, t, model, body, animator, glow,
              {.body = palette::kHordeBody, .height = kHeight, .punch = 0.22f});
    // The swarm is many small agents closing on one target, where the nearest few decide
    // everything: the cheapest crowd avoidance does.
    e.agent = EnemyAgent(root, kRadius + 0.05f, kHeight, kSpeed, kAcceleration,
                         engine::NavMeshAgent::Avoidance::Swarm);
    e.triggerZone = AttackZone("StrikeZone", t, kZoneCenter, kZoneRadius);
    e.maxHealth = kHealth;
    e.maxHealthPerLevel = kHealthPerLevel;
    e.damage = kDamage;
    e.damagePerLevel = kDamagePerLevel;
    e.chargeTime = kCharge;
    e.delayAfterAttack = kRecovery;
    e.attackRate = kAttackRate;
    e.attackDistance = kAttackDistance;
    e.delayAfterHit = kHitStun;
    e.spawnTime = kSpawnTime;
    e.sinkAmount = kSinkAmount;
    e.sinkDuration = kSinkDuration;
}

}  // namespace content
