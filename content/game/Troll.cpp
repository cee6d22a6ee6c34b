/*
 * Builds a heavy enemy on a bare game object: a body, a jointed model, a ground telegraph,
 * feedbacks, and the enemy component that ties them together. One animator controller is made on
 * first use and shared by later trolls; its clips find their targets by pivot names below Model,
 * so the curve paths and the builder's names must agree. The enemy component comes last, once the
 * things it refers to exist. The charge length and the slam radius each feed two places, which
 * keeps the animation in step with the timing and the drawn circle in step with the hit zone.
 */
#include "content/game/Troll.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/game/EnemyKit.h"
#include "content/game/FightKit.h"
#include "content/game/Warrior.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "src/enemies/TrollEnemy.h"
#include "src/game/Character.h"
#include "src/game/TriggerZone.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::PrimitiveType;
using engine::Vector3;
using namespace fight;

// --- Tuning ---

// Fifteen blows, or a few dashes and a stand: a heavy is a fight of its own.
constexpr float kHealth = 30;
constexpr float kHealthPerLevel = 6;
// A third of a fresh warrior: a slam must be dodged.
constexpr float kDamage = 3;
constexpr float kDamagePerLevel = 0.5f;
constexpr float kAimTime = 0.5f;
// The slam's charge: long, because the ring it grows is large and has to be left.
constexpr float kCharge = 1.2f;
constexpr float kRecovery = 1.2f;
// A hit on the move provokes a slam after this: it answers, but not at once.
constexpr float kProvokedDelay = 0.6f;
constexpr float kSpeed = 1.7f;
constexpr float kAcceleration = 6;
constexpr float kSpawnTime = 1.5f;
// More than kHeight, so that even an upright body would end 0.4 below the floor.
constexpr float kSinkAmount = 3.6f;
constexpr float kSinkDuration = 1.6f;
constexpr float kHeight = 3.2f;
constexpr float kRadius = 0.9f;
// One stride a second at its walking pace, two footsteps to a stride.
constexpr float kStride = 1.0f;
// Where it wanders: the floor inside the spawn ring, clear of the walls.
constexpr float kWanderX = 4.5f;
constexpr float kWanderZ = 7.0f;

std::shared_ptr<const engine::AnimatorController> TrollAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Troll");
        c->AddBool("IsWalking");
        c->AddTrigger("Attack");
        c->AddTrigger("IsHit");
        c->AddTrigger("IsKilled");

        auto idle = Clip("Idle", 2.0f, true);
        idle->SetCurve("Hips", AnimatedProperty::LocalScaleY,
                       AnimationCurve{{0, 1}, {1.0f, 1.04f}, {2.0f, 1}});

        // A heavy rolling stomp; each foot's fall is a footstep event.
        auto walk = Clip("Walk", kStride, true);
        walk->SetCurve("Hips", AnimatedProperty::LocalEulerAnglesZ,
                       AnimationCurve{{0, -6}, {kStride * 0.5f, 6}, {kStride, -6}});
        // These are absolute local heights, not offsets: 1.3 is where the builder puts the Hips
        // pivot, and the two have to change together. The dips to 1.2 fall at a quarter and three
        // quarters of the stride, the same moments as the footstep events.
        walk->SetCurve("Hips", AnimatedProperty::LocalPositionY,
                       AnimationCurve{{0, 1.3f},
                                      {kStride * 0.25f, 1.2f},
                                      {kStride * 0.5f, 1.3f},
                                      {kStride * 0.75f, 1.2f},
                                      {kStride, 1.3f}});
        walk->SetCurve("LegL", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve{{0, -25}, {kStride * 0.5f, 25}, {kStride, -25}});
        walk->SetCurve("LegR", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve{{0, 25}, {kStride * 0.5f, -25}, {kStride, 25}});
        // Each arm swings against the leg on its own side: at time 0 the left arm is at 20 while
        // the left leg is at -25.
        walk->SetCurve("Hips/ArmL", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve{{0, 20}, {kStride * 0.5f, -20}, {kStride, 20}});
        walk->SetCurve("Hips/ArmR", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve{{0, -20}, {kStride * 0.5f, 20}, {kStride, -20}});
        walk->AddEvent(engine::AnimationEvent(kStride * 0.25f, "OnStepLeft"));
        walk->AddEvent(engine::AnimationEvent(kStride * 0.75f, "OnStepRight"));

        // Both fists raised high over the charge, brought down in the slam.
        auto charge = Clip("Charge", kCharge, false);
        // The rise lasts the whole clip and ends at -165 for the arms and -12 for the hips. The
        // slam starts from exactly those angles, so a change to either end value must be made in
        // both clips or the pose will jump.
        for (const char* arm : {"Hips/ArmL", "Hips/ArmR"})
            charge->SetCurve(arm, AnimatedProperty::LocalEulerAnglesX,
                             AnimationCurve::EaseInOut(0, 0, kCharge, -165));
        charge->SetCurve("Hips", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve::EaseInOut(0, 0, kCharge, -12));
        auto slam = Clip("Slam", 0.5f, false);
        // The blow is in the first 0.08 seconds, when the arms drop 125 degrees; the other 0.42
        // only bring them back to rest.
        for (const char* arm : {"Hips/ArmL", "Hips/ArmR"})
            slam->SetCurve(arm, AnimatedProperty::LocalEulerAnglesX,
                           AnimationCurve{{0, -165}, {0.08f, -40}, {0.5f, 0}});
        slam->SetCurve("Hips", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve{{0, -12}, {0.08f, 25}, {0.5f, 0}});
        auto flinch = Clip("Flinch", 0.3f, false);
        flinch->SetCurve("Hips", AnimatedProperty::LocalEulerAnglesX,
                         AnimationCurve{{0, 0}, {0.08f, -10}, {0.3f, 0}});
        auto fall = Clip("Fall", 0.8f, false);
        fall->SetCurve("Hips", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve::EaseInOut(0, 0, 0.8f, -85));
        // Lowers the hips as they tip over, from the rest height of 1.3 to 0.6, so that the body
        // does not hang in the air on its pivot.
        fall->SetCurve("Hips", AnimatedProperty::LocalPositionY,
                       AnimationCurve::EaseInOut(0, 1.3f, 0.8f, 0.6f));

        engine::AnimatorState& stand = c->AddState("Idle", idle);
        engine::AnimatorState& move = c->AddState("Walk", walk);
        engine::AnimatorState& wind = c->AddState("Charge", charge);
        engine::AnimatorState& smash = c->AddState("Slam", slam);
        engine::AnimatorState& hit = c->AddState("Hit", flinch);
        engine::AnimatorState& dead = c->AddState("Dead", fall);
        using Mode = engine::AnimatorConditionMode;
        engine::AnimatorStateTransition& die = c->AddAnyStateTransition(dead);
        die.AddCondition(Mode::If, 0, "IsKilled");
        // Without this, a second IsKilled would start the fall over again.
        die.canTransitionToSelf = false;
        // Taken from any state, so a charge need not wait for the walk or a flinch to finish.
        c->AddAnyStateTransition(wind).AddCondition(Mode::If, 0, "Attack");
        c->AddAnyStateTransition(hit).AddCondition(Mode::If, 0, "IsHit");
        stand.AddTransition(move).AddCondition(Mode::If, 0, "IsWalking");
        move.AddTransition(stand).AddCondition(Mode::IfNot, 0, "IsWalking");
        // No condition here: the slam follows when the charge clip has run its time, and one
        // Attack trigger plays both.
        wind.AddTransition(smash).hasExitTime = true;
        // Slam and flinch also end by time alone and go back to Idle, from where IsWalking leads
        // on to Walk if it is still set. Dead is left out, so the fallen pose holds.
        for (engine::AnimatorState* s : {&smash, &hit}) {
            engine::AnimatorStateTransition& back = s->AddTransition(stand);
            back.hasExitTime = true;
            back.duration = 0.1f;
        }
        return c;
    }();
    return controller;
}

}  // namespace

void BuildTroll(engine::GameObject& root) {
    engine::Rigidbody& body = EnemyBody(root, kRadius, kHeight, 1.3f);
    engine::Transform& t = root.transform();

    // Made on the first build and reused by later ones, so that parts with the same mesh and
    // surface can be drawn together for several trolls.
    static const auto hide = Lit(palette::kTrollBody);
    static const auto dark = Lit(palette::kTrollDark);
    static const auto bone = Lit(palette::kBone, 0.3f);
    static const auto eyes = Lit(palette::kEnemyEyes, 0.9f);
    // The animator sits here and not on the root, so the clips move only the figure while the
    // root, with its body and agent, carries the troll about.
    engine::Transform& model = Pivot("Model", t, Vector3::zero);
    auto& animator = model.gameObject().AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(TrollAnimator());
    auto& character = model.gameObject().AddComponent<Quillmere::Character>();
    engine::Transform& hips = Pivot("Hips", model, {0, 1.3f, 0});
    // The charge glows in the arms and fists that slam; the slate body keeps the kind's colour.
    std::vector<engine::GameObject*> glow;
    // A barrel of a body with the head sunk low between the shoulders.
    const auto& ball = engine::Primitives::Get(PrimitiveType::Sphere);
    // Trunk and head are one mesh, which saves a draw but means that the head cannot be turned by
    // itself. Tusks and eyes stay apart because they have other surfaces.
    static const auto bulk =
        MergedMesh("TrollBody", {{ball, {0, 0.55f, 0}, {1.9f, 1.7f, 1.4f}},
                                 {ball, {0, 1.45f, 0.45f}, {0.62f, 0.55f, 0.6f}}});
    MeshPart("Body", hips, bulk, Vector3::zero, Vector3::one, hide);
    Part("Belly", hips, PrimitiveType::Sphere, {0, 0.2f, 0.25f}, {1.3f, 1.1f, 1.0f}, dark);
    static const auto tusks =
        MergedMesh("TrollTusks", {{ConeMesh(), {-0.16f, 1.3f, 0.72f}, {0.1f, 0.3f, 0.1f}},
                                  {ConeMesh(), {0.16f, 1.3f, 0.72f}, {0.1f, 0.3f, 0.1f}}});
    MeshPart("Tusks", hips, tusks, Vector3::zero, Vector3::one, bone);
    static const auto eyePair =
        MergedMesh("TrollEyes", {{ball, {-0.14f, 1.55f, 0.72f}, Vector3::one * 0.1f},
                                 {ball, {0.14f, 1.55f, 0.72f}, Vector3::one * 0.1f}});
    MeshPart("Eyes", hips, eyePair, Vector3::zero, Vector3::one, eyes);
    // The pivot is the shoulder and the meshes hang below it, so turning the pivot swings the
    // whole arm. At rest the fist's centre is 1.2 above the ground (1.3 + 1.0 - 1.1).
    for (const auto& [name, x] : {std::pair{"ArmL", -1.05f}, std::pair{"ArmR", 1.05f}}) {
        engine::Transform& arm = Pivot(name, hips, {x, 1.0f, 0});
        glow.push_back(&Part("Upper", arm, PrimitiveType::Capsule, {0, -0.45f, 0},
                             {0.55f, 0.55f, 0.55f}, hide));
        glow.push_back(&Part("Fist", arm, PrimitiveType::Sphere, {0, -1.1f, 0.1f},
                             Vector3::one * 0.75f, dark));
    }
    // The legs hang from the model, not from the hips, so the body can roll, bob and bow without
    // dragging the feet along.
    for (const auto& [name, x] : {std::pair{"LegL", -0.5f}, std::pair{"LegR", 0.5f}}) {
        engine::Transform& leg = Pivot(name, model, {x, 0.8f, 0});
        Part("Leg", leg, PrimitiveType::Cylinder, {0, -0.42f, 0}, {0.6f, 0.42f, 0.6f}, dark);
    }

    // The slam's telegraph: the outline of its reach, and a disc that grows to fill it.
    const float reach = kTrollSlamRadius + kWarriorBodyRadius;
    // A round body touches a circle once its centre is nearer than both radii added together.
    // Drawing that sum lets the player judge by the warrior's centre: outside the line is out of
    // reach.
    engine::Transform& slamVisual = Pivot("SlamTelegraph", t, {0, 0.03f, 0});
    GroundRing("Outline", slamVisual, Vector3::zero, reach, 0.85f);
    // A pivot of its own, so that scaling it grows the fill and its edge while the outline stays
    // put. Both are built at full reach, so a scale of 1 meets the outline. The small lifts, to
    // 0.03, 0.04 and 0.045 above the root, keep the flat layers from flickering through one
    // another.
    engine::Transform& grow = Pivot("Reach", slamVisual, {0, 0.01f, 0});
    GroundDisc("Fill", grow, Vector3::zero, reach, 0.32f);
    GroundRing("Edge", grow, {0, 0.005f, 0}, reach, 0.7f);
    slamVisual.gameObject().SetActive(false);

    const Sounds& sounds = Sounds::Get();
    engine::Transform& feedback = Pivot("TrollFeedbacks", t, Vector3::zero);
    const BurstStyle dust{palette::kDust, 8, 2, 0.4f, 0.4f, 0.3f, false};
    auto step = [&](const char* name, float x) -> engine::FeedbackPlayer& {
        return Bundle(feedback, name,
                      {.sound = sounds.stomp,
                       .volume = 0.4f,
                       .burst = dust,
                       .burstAt = {x, 0.1f, 0},
                       .shake = 0.03f,
                       .shakeDuration = 0.08f});
    };

    auto& e = root.AddComponent<TrollEnemy>();
    // The glow list must be complete by this call. The fields set below come after it, so the
    // troll's own values stand over whatever the shared wiring gave them.
    WireEnemy(e, t, model, body, animator, glow,
              {.body = palette::kTrollBody,
               .height = kHeight,
               .punch = 0.1f,
               .deathShake = 0.3f,
               .deathHitStop = 0.1f,
               .deathParticles = 34});
    e.character = character;
    // A few heavies that must keep well clear of each other and of the swarm round them.
    e.agent = EnemyAgent(root, kRadius, kHeight, kSpeed, kAcceleration,
                         engine::NavMeshAgent::Avoidance::Fine);
    e.attackVisualObject = slamVisual.gameObject();
    e.attackRangeIndicator = grow;
    // Centred on the root like the telegraph; move one and the other must follow. It takes the
    // bare slam radius, as the warrior's own body makes up the rest of the drawn reach.
    e.triggerZone = AttackZone("SlamZone", t, {0, 1.0f, 0}, kTrollSlamRadius);
    e.hitGround = Bundle(feedback, "HitGround",
                         {.sound = sounds.slam,
                          .volume = 0.8f,
                          .burst = BurstStyle{palette::kDust, 40, 7, 0.45f, 0.5f, 0.2f, false},
                          .burstAt = {0, 0.15f, 0},
                          .shake = 0.3f,
                          .shakeDuration = 0.25f});
    // The offsets match the leg pivots at -0.5 and 0.5, so that the dust rises under the foot that
    // lands.
    e.stepLeft = step("StepLeft", -0.5f);
    e.stepRight = step("StepRight", 0.5f);
    // The constants are half sizes: the field runs from -4.5 to 4.5 and from -7 to 7, 9 by 14 in
    // all.
    e.horizontalFieldSize = {-kWanderX, kWanderX};
    e.verticalFieldSize = {-kWanderZ, kWanderZ};
    e.aimAtPlayerTime = kAimTime;
    // Also the length of the Charge clip, so the fists reach the top as the charge runs out.
    e.chargeTime = kCharge;
    e.delayAfterAttackRate = kRecovery;
    e.delayAfterHitAttack = kProvokedDelay;
    // The telegraph and the zone are children of the root, so a shove in mid-charge would carry
    // the marked circle along with the troll.
    e.knockBackEnabled = false;
    e.maxHealth = kHealth;
    e.maxHealthPerLevel = kHealthPerLevel;
    e.damage = kDamage;
    e.damagePerLevel = kDamagePerLevel;
    e.spawnTime = kSpawnTime;
    e.sinkAmount = kSinkAmount;
    e.sinkDuration = kSinkDuration;
}

}  // namespace content
