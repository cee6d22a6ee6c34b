#include "content/game/Ranged.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/game/Bolt.h"
#include "content/game/EnemyKit.h"
#include "content/game/FightKit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "src/enemies/RangedEnemy.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::PrimitiveType;
using engine::Vector3;
using namespace fight;

// --- Tuning ---

// Four blows: it is worth a dash across the arena to silence it.
constexpr float kHealth = 8;
constexpr float kHealthPerLevel = 2;
constexpr float kDamage = 1.5f;
constexpr float kDamagePerLevel = 0.25f;
// The longest look before a shot: the line grows for a second, and the shot takes most of a
// second more to cross the arena, so a sidestep always has time.
constexpr float kCharge = 1.1f;
constexpr float kFireRate = 1.6f;
constexpr float kSpawnTime = 1.2f;
constexpr float kSinkAmount = 2.4f;
constexpr float kSinkDuration = 1.1f;
constexpr float kHitStun = 0.4f;
// Built 2.1 units tall and shown a little larger, so that its slim figure holds its own at phone
// size.
constexpr float kFigureScale = 1.15f;
constexpr float kHeight = 2.1f * kFigureScale;
constexpr float kRadius = 0.45f;
// The launcher on the shoulder (in the figure's own space), its muzzle where shots appear: at the
// warrior's chest height.
const Vector3 kShoulder{0.36f, 1.4f, 0};
constexpr float kTubeLength = 0.9f;
// The aim line on the ground, from the feet forward.
constexpr float kLineLength = 7;
constexpr float kLineWidth = 0.22f;

std::shared_ptr<const engine::AnimatorController> RangedAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Ranged");
        c->AddTrigger("Attack");
        c->AddTrigger("IsHit");
        c->AddTrigger("IsKilled");

        auto idle = Clip("Idle", 1.8f, true);
        idle->SetCurve("Body", AnimatedProperty::LocalPositionY,
                       AnimationCurve{{0, 0}, {0.9f, 0.06f}, {1.8f, 0}});
        idle->SetCurve("Body/Launcher", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve{{0, 8}, {0.9f, 4}, {1.8f, 8}});
        // Shouldering the launcher: it levels and the figure leans into the shot.
        auto charge = Clip("Charge", kCharge, false);
        charge->SetCurve("Body/Launcher", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve::EaseInOut(0, 8, kCharge * 0.4f, 0));
        charge->SetCurve("Body", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve::EaseInOut(0, 0, kCharge, 8));
        auto fire = Clip("Fire", 0.35f, false);
        fire->SetCurve("Body/Launcher", AnimatedProperty::LocalPositionZ,
                       AnimationCurve{{0, 0}, {0.04f, -0.25f}, {0.35f, 0}});
        fire->SetCurve("Body", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve{{0, 8}, {0.05f, -10}, {0.35f, 0}});
        auto flinch = Clip("Flinch", 0.3f, false);
        flinch->SetCurve("Body", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve{{0, 0}, {0.07f, -18}, {0.3f, 0}});
        auto fall = Clip("Fall", 0.55f, false);
        fall->SetCurve("Body", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve::EaseInOut(0, 0, 0.55f, -80));

        engine::AnimatorState& stand = c->AddState("Idle", idle);
        engine::AnimatorState& aim = c->AddState("Charge", charge);
        engine::AnimatorState& shoot = c->AddState("Fire", fire);
        engine::AnimatorState& hit = c->AddState("Hit", flinch);
        engine::AnimatorState& dead = c->AddState("Dead", fall);
        using Mode = engine::AnimatorConditionMode;
        engine::AnimatorStateTransition& die = c->AddAnyStateTransition(dead);
        die.AddCondition(Mode::If, 0, "IsKilled");
        die.canTransitionToSelf = false;
        c->AddAnyStateTransition(hit).AddCondition(Mode::If, 0, "IsHit");
        c->AddAnyStateTransition(aim).AddCondition(Mode::If, 0, "Attack");
        aim.AddTransition(shoot).hasExitTime = true;
        for (engine::AnimatorState* s : {&shoot, &hit}) {
            engine::AnimatorStateTransition& back = s->AddTransition(stand);
            back.hasExitTime = true;
            back.duration = 0.08f;
        }
        return c;
    }();
    return controller;
}

}  // namespace

void BuildRanged(engine::GameObject& root) {
    engine::Rigidbody& body = EnemyBody(root, kRadius, kHeight, 0.7f);
    engine::Transform& t = root.transform();

    static const auto robe = Lit(palette::kRangedBody);
    static const auto dark = Lit(palette::kRangedDark);
    static const auto metal = Lit(palette::kSteel, 0.2f);
    static const auto eyes = Lit(palette::kEnemyEyes, 0.9f);
    static const auto muzzle = Lit(palette::kDanger, 0.7f);
    engine::Transform& model = Pivot("Model", t, Vector3::zero);
    model.SetLocalScale(Vector3::one * kFigureScale);
    auto& animator = model.gameObject().AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(RangedAnimator());
    engine::Transform& figure = Pivot("Body", model, Vector3::zero);
    // The charge glows in the hooded head and the launcher; the violet robe keeps the kind's
    // colour.
    std::vector<engine::GameObject*> glow;
    // A robe narrowing from the ground up, a slim body, a hooded head: tall and thin beside the
    // swarm's hunch and the heavy's bulk.
    static const auto gown = MergedMesh(
        "RangedRobe",
        {{ConeMesh(), Vector3::zero, {0.95f, 1.45f, 0.95f}},
         {engine::Primitives::Get(PrimitiveType::Capsule), {0, 1.15f, 0}, {0.55f, 0.42f, 0.45f}}});
    MeshPart("Robe", figure, gown, Vector3::zero, Vector3::one, robe);
    static const auto hooded = MergedMesh(
        "RangedHead",
        {{engine::Primitives::Get(PrimitiveType::Sphere), {0, 1.78f, 0.02f}, Vector3::one * 0.4f},
         {ConeMesh(), {0, 1.86f, -0.05f}, {0.5f, 0.42f, 0.5f}}});
    glow.push_back(&MeshPart("Head", figure, hooded, Vector3::zero, Vector3::one, dark));
    Part("Eye", figure, PrimitiveType::Sphere, {0, 1.8f, 0.19f}, {0.22f, 0.08f, 0.06f}, eyes);

    // The launcher: a tube on the right shoulder, its muzzle glowing in the danger hue.
    engine::Transform& launcher = Pivot("Launcher", figure, kShoulder);
    glow.push_back(&Part("Tube", launcher, PrimitiveType::Cylinder, {0, 0, kTubeLength * 0.3f},
                         {0.24f, kTubeLength * 0.5f, 0.24f}, metal, {90, 0, 0}));
    glow.push_back(&Part("Stock", launcher, PrimitiveType::Cube, {0, -0.12f, -0.12f},
                         {0.16f, 0.22f, 0.3f}, dark));
    Part("Muzzle", launcher, PrimitiveType::Sphere, {0, 0, kTubeLength * 0.8f}, Vector3::one * 0.2f,
         muzzle);
    engine::Transform& socket = Pivot("ShootSocket", launcher, {0, 0, kTubeLength * 0.85f});

    // The aim line, shown while charging: its pivot turns local x to the enemy's forward, so that
    // scaling x grows the line out from the feet.
    engine::Transform& indicator = Pivot("AimIndicator", t, {0, 0.05f, 0});
    engine::Transform& line = Pivot("AimLine", indicator, Vector3::zero, {0, -90, 0});
    static const auto lineMaterial =
        Marker(engine::Color(palette::kDanger.r, palette::kDanger.g, palette::kDanger.b, 0.6f));
    Part("Line", line, PrimitiveType::Cube, {kLineLength * 0.5f, 0, 0},
         {kLineLength, 0.02f, kLineWidth}, lineMaterial);
    Part("Tip", line, PrimitiveType::Cube, {kLineLength - 0.15f, 0, 0}, {0.3f, 0.03f, 0.5f},
         lineMaterial);
    indicator.gameObject().SetActive(false);

    auto& e = root.AddComponent<RangedEnemy>();
    WireEnemy(e, t, model, body, animator, glow,
              {.body = palette::kRangedBody, .height = kHeight, .deathParticles = 18});
    e.attackIndicatorObject = indicator.gameObject();
    e.attackIndicator = line;
    e.projectilePrefab = engine::Prefab(kBoltPrefab);
    e.shootSocket = socket;
    e.maxHealth = kHealth;
    e.maxHealthPerLevel = kHealthPerLevel;
    e.damage = kDamage;
    e.damagePerLevel = kDamagePerLevel;
    e.chargeTime = kCharge;
    e.fireRate = kFireRate;
    e.delayAfterHit = kHitStun;
    e.spawnTime = kSpawnTime;
    e.sinkAmount = kSinkAmount;
    e.sinkDuration = kSinkDuration;
}

}  // namespace content
