#include "content/game/Warrior.h"

#include <memory>

#include "content/game/FightKit.h"
#include "content/ui/Icons.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/input/SwipeDetector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "src/game/Character.h"
#include "src/game/TriggerZone.h"
#include "src/player/PlayerController.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::PrimitiveType;
using engine::Vector3;
using namespace fight;

// --- Tuning, for a portrait phone screen on which the arena is about 16 units across ---

// A dodge clears an enemy's reach (2.4) from touching distance, and takes a quarter of a second:
// long enough to read as a roll, short enough that the next swipe is never kept waiting.
constexpr float kDodgeDistance = 3.2f;
constexpr float kDodgeDuration = 0.24f;
// Five dodges' worth of stamina: enough to escape a crowd, not enough to dodge for ever.
constexpr float kDodgeCost = 2;
// The dash reaches across a third of the arena's width and lands fast, so that it reads as an
// attack and not as a move; with its aiming reach (6) it picks targets a glance can see.
constexpr float kDashDistance = 5;
constexpr float kDashDuration = 0.28f;
constexpr float kDashCost = 3;
constexpr float kDashRechargeDelay = 0.6f;
// A dash and a blow fell one of the swarm; the heavier kinds take a few blows more.
constexpr float kDashDamage = 5;
// Blows every half second for 2: an enemy in reach falls within a few seconds of standing still.
constexpr float kBlowDamage = 2;
constexpr float kSwingCost = 0.5f;
constexpr float kSwingRechargeDelay = 0.3f;
// The warrior turns to its target within about a tenth of a second.
constexpr float kTurnRate = 12;
// The blow reaches a sphere in front: 1.0 ahead of the warrior, 1.6 across, so 2.6 in all,
// past the swarm's own strike; the ring on the ground shows that reach.
constexpr float kBlowOffset = 1.0f;
constexpr float kBlowRadius = 1.6f;
constexpr float kRangeRing = kBlowOffset + kBlowRadius;
// Enemies this near are what the auto-attack turns to and swings at: as far as the blow reaches.
// Every swing costs stamina and holds its recharge back, so a wider zone would swing at the air
// while an enemy keeps its distance (a shooter behind a pillar) and leave nothing for a dodge.
constexpr float kDetectRadius = kRangeRing;
// The dash strikes what its body passes through, with some width so near misses still hit.
const Vector3 kDashZone{1.8f, 2.0f, 1.8f};
// The spinning dash sweeps a wider circle.
constexpr float kSpinZoneRadius = 2.0f;
// The axe's reach: half again as far (the doubled default reached half the arena).
constexpr float kAxeScale = 1.5f;
// The figure is built about 1.9 units tall and shown a fifth larger, so that it holds its own
// beside the bulkier enemies at phone size.
constexpr float kFigureScale = 1.2f;
// At the feet: the gauge hangs just below them on screen, clear of the figure and of the damage
// numbers above the fight, wherever the warrior faces.
const Vector3 kStaminaSocket{0, 0, 0};

// The colours of the cards' pictures that the fight's palette has no hue for.
constexpr engine::Color kHealGreen{0.4f, 0.9f, 0.45f};
constexpr engine::Color kVitalityRed{1.0f, 0.42f, 0.45f};
constexpr engine::Color kFortuneViolet{0.74f, 0.56f, 1.0f};

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, bool loop) {
    return std::make_shared<engine::AnimationClip>(name, length, loop);
}

// Shared by every warrior: states for standing, the dodge's roll, the dash's lunge, the swing
// (played at the "AutoAttackSpeed" speed, with the blow on its event) and the fall.
std::shared_ptr<const engine::AnimatorController> WarriorAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Warrior");
        c->AddBool("Dodge");
        c->AddTrigger("DashAttack");
        c->AddTrigger("AutoAttack");
        c->AddFloat("AutoAttackSpeed", 1);
        c->AddTrigger("IsKilled");

        auto idle = Clip("Idle", 1.2f, true);
        idle->SetCurve("Hips", AnimatedProperty::LocalScaleY,
                       AnimationCurve{{0, 1}, {0.6f, 1.035f}, {1.2f, 1}});

        auto roll = Clip("Roll", kDodgeDuration, false);
        roll->SetCurve("Hips", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve::EaseInOut(0, 0, kDodgeDuration, 360));
        roll->SetCurve(
            "Hips", AnimatedProperty::LocalPositionY,
            AnimationCurve{{0, 0.95f}, {kDodgeDuration * 0.5f, 0.55f}, {kDodgeDuration, 0.95f}});

        auto lunge = Clip("Lunge", 0.32f, false);
        lunge->SetCurve("Hips", AnimatedProperty::LocalEulerAnglesX,
                        AnimationCurve{{0, 0}, {0.08f, 22}, {0.32f, 0}});
        lunge->SetCurve("Hips/WeaponArm", AnimatedProperty::LocalEulerAnglesX,
                        AnimationCurve{{0, -35}, {0.06f, 0}, {0.24f, 0}, {0.32f, -35}});
        lunge->SetCurve("Hips/WeaponArm", AnimatedProperty::LocalEulerAnglesY,
                        AnimationCurve{{0, 15}, {0.06f, 0}, {0.32f, 15}});

        // A flat slash from right to left in front, readable from above; the blow lands as the
        // blade crosses the middle.
        auto swing = Clip("Swing", 0.45f, false);
        swing->SetCurve("Hips/WeaponArm", AnimatedProperty::LocalEulerAnglesY,
                        AnimationCurve{{0, 15}, {0.08f, 80}, {0.22f, -75}, {0.45f, 15}});
        swing->SetCurve("Hips/WeaponArm", AnimatedProperty::LocalEulerAnglesX,
                        AnimationCurve{{0, -35}, {0.08f, -20}, {0.22f, -5}, {0.45f, -35}});
        swing->SetCurve("Hips", AnimatedProperty::LocalEulerAnglesY,
                        AnimationCurve{{0, 0}, {0.08f, 12}, {0.22f, -18}, {0.45f, 0}});
        swing->AddEvent(engine::AnimationEvent(0.16f, "OnAutoAttackAnimation"));

        auto fall = Clip("Fall", 0.6f, false);
        fall->SetCurve("Hips", AnimatedProperty::LocalEulerAnglesX,
                       AnimationCurve::EaseInOut(0, 0, 0.6f, -85));
        fall->SetCurve("Hips", AnimatedProperty::LocalPositionY,
                       AnimationCurve::EaseInOut(0, 0.95f, 0.6f, 0.35f));

        engine::AnimatorState& stand = c->AddState("Idle", idle);
        engine::AnimatorState& dodge = c->AddState("Dodge", roll);
        engine::AnimatorState& dash = c->AddState("DashAttack", lunge);
        engine::AnimatorState& attack = c->AddState("AutoAttack", swing);
        attack.SetSpeedParameter("AutoAttackSpeed");
        engine::AnimatorState& dead = c->AddState("Dead", fall);

        engine::AnimatorStateTransition& die = c->AddAnyStateTransition(dead);
        die.AddCondition(engine::AnimatorConditionMode::If, 0, "IsKilled");
        die.canTransitionToSelf = false;
        c->AddAnyStateTransition(dash).AddCondition(engine::AnimatorConditionMode::If, 0,
                                                    "DashAttack");
        c->AddAnyStateTransition(attack).AddCondition(engine::AnimatorConditionMode::If, 0,
                                                      "AutoAttack");
        stand.AddTransition(dodge).AddCondition(engine::AnimatorConditionMode::If, 0, "Dodge");
        dodge.AddTransition(stand).AddCondition(engine::AnimatorConditionMode::IfNot, 0, "Dodge");
        for (engine::AnimatorState* s : {&dash, &attack}) {
            engine::AnimatorStateTransition& back = s->AddTransition(stand);
            back.hasExitTime = true;
            back.duration = 0.06f;
        }
        return c;
    }();
    return controller;
}

engine::AnimationCurve EaseOut() {
    // Quick off the mark, settling into the end: the move answers the swipe at once.
    return AnimationCurve{Keyframe(0, 0, 2.2f, 2.2f), Keyframe(1, 1, 0, 0)};
}

Quillmere::TriggerZone& Zone(const char* name, engine::Transform& parent, const Vector3& position) {
    engine::Transform& t = Pivot(name, parent, position);
    return t.gameObject().AddComponent<Quillmere::TriggerZone>();
}

void SetUpPowerUps(PlayerController& w) {
    w.lightningStrike.name = "Lightning Strike";
    w.lightningStrike.description = "Every hit crackles for 3 more damage.";
    w.lightningStrike.icon = icons::Lightning();
    w.lightningStrike.color = palette::kLightning;
    w.lightningStrike.unique = true;
    w.berserkerRage.name = "Berserker Rage";
    w.berserkerRage.description = "Swing twice as fast.";
    w.berserkerRage.icon = icons::Rage();
    w.berserkerRage.color = palette::kBlood;
    w.berserkerRage.unique = true;
    w.warriorAxe.name = "Warrior Axe";
    w.warriorAxe.description = "A heavier weapon with a longer reach.";
    w.warriorAxe.icon = icons::Axe();
    w.warriorAxe.color = palette::kSteel;
    w.warriorAxe.unique = true;
    w.warriorAxe.hitboxScale = kAxeScale;
    w.spinDashPowerUp.name = "Spin Dash";
    w.spinDashPowerUp.description = "Dashes spin, striking all around.";
    w.spinDashPowerUp.icon = icons::Spin();
    w.spinDashPowerUp.color = palette::kWarriorTrim;
    w.spinDashPowerUp.unique = true;
    w.heal.name = "Heal";
    w.heal.description = "Restore a fifth of your health.";
    w.heal.icon = icons::Heal();
    w.heal.color = kHealGreen;
    w.maxHealthLevel.name = "Vitality";
    w.maxHealthLevel.description = "More health for every run.";
    w.maxHealthLevel.icon = icons::Heart();
    w.maxHealthLevel.color = kVitalityRed;
    w.damageUp.name = "Sharpness";
    w.damageUp.description = "Every hit deals more damage.";
    w.damageUp.icon = icons::Sword();
    w.damageUp.color = palette::kSteel;
    w.goldDrop.name = "Greed";
    w.goldDrop.description = "Coins are worth more.";
    w.goldDrop.icon = icons::Coin();
    w.goldDrop.color = palette::kGold;
    w.powerUpFrequency.name = "Fortune";
    w.powerUpFrequency.description = "Power-ups come more often.";
    w.powerUpFrequency.icon = icons::Star();
    w.powerUpFrequency.color = kFortuneViolet;
}

}  // namespace

void BuildWarrior(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("Player"));
    engine::Transform& t = root.transform();
    auto& body = root.AddComponent<engine::Rigidbody>();
    // Moved only by its actions; enemies and walls do not push it about.
    body.SetIsKinematic(true);
    body.SetFreezeRotation(true);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(kWarriorBodyRadius);
    capsule.SetHeight(2.2f);
    capsule.SetCenter({0, 1.1f, 0});
    auto& swipes = root.AddComponent<engine::SwipeDetector>();
    engine::BlobShadow::AddTo(root, 0.6f, 0.55f);

    // --- The figure ---
    const auto bodyMat = Lit(palette::kWarriorBody);
    const auto trim = Lit(palette::kWarriorTrim, 0.2f);
    const auto skin = Lit(palette::kSkin);
    const auto steel = Lit(palette::kSteel, 0.25f);
    const auto leather = Lit(palette::kLeather);
    engine::Transform& model = Pivot("Model", t, Vector3::zero);
    model.SetLocalScale(Vector3::one * kFigureScale);
    auto& animator = model.gameObject().AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(WarriorAnimator());
    auto& character = model.gameObject().AddComponent<Quillmere::Character>();
    engine::Transform& hips = Pivot("Hips", model, {0, 0.95f, 0});
    Part("Torso", hips, PrimitiveType::Capsule, {0, 0.22f, 0}, {0.75f, 0.5f, 0.55f}, bodyMat);
    Part("Belt", hips, PrimitiveType::Cylinder, {0, -0.12f, 0}, {0.78f, 0.06f, 0.6f}, leather);
    Part("LegL", hips, PrimitiveType::Capsule, {-0.18f, -0.52f, 0}, {0.24f, 0.4f, 0.26f}, leather);
    Part("LegR", hips, PrimitiveType::Capsule, {0.18f, -0.52f, 0}, {0.24f, 0.4f, 0.26f}, leather);
    Part("Head", hips, PrimitiveType::Sphere, {0, 0.82f, 0.02f}, Vector3::one * 0.44f, skin);
    Part("Helmet", hips, PrimitiveType::Sphere, {0, 0.9f, -0.01f}, {0.5f, 0.34f, 0.5f}, steel);
    // The crest gives the figure its outline from above and from the side.
    Part("Crest", hips, PrimitiveType::Cube, {0, 1.1f, -0.04f}, {0.09f, 0.22f, 0.46f}, trim);

    engine::Transform& weaponArm = Pivot("WeaponArm", hips, {0.44f, 0.36f, 0.08f}, {-35, 15, 0});
    Part("Hand", weaponArm, PrimitiveType::Sphere, Vector3::zero, Vector3::one * 0.18f, skin);
    engine::Transform& sword = Pivot("Sword", weaponArm, {0, 0, 0.1f});
    Part("Grip", sword, PrimitiveType::Cube, {0, 0, -0.02f}, {0.07f, 0.07f, 0.22f}, leather);
    Part("Guard", sword, PrimitiveType::Cube, {0, 0, 0.1f}, {0.36f, 0.06f, 0.08f}, trim);
    engine::GameObject& blade =
        Part("Blade", sword, PrimitiveType::Cube, {0, 0, 0.62f}, {0.1f, 0.04f, 1.0f}, steel);
    engine::Transform& axe = Pivot("Axe", weaponArm, {0, 0, 0.1f});
    Part("Haft", axe, PrimitiveType::Cube, {0, 0, 0.45f}, {0.07f, 0.07f, 1.1f}, leather);
    Part("AxeHead", axe, PrimitiveType::Cube, {0, 0.16f, 0.9f}, {0.08f, 0.5f, 0.36f}, steel);
    axe.gameObject().SetActive(false);

    engine::Transform& shieldArm = Pivot("ShieldArm", hips, {-0.46f, 0.3f, 0.12f});
    Part("Shield", shieldArm, PrimitiveType::Cylinder, {-0.04f, 0, 0.2f}, {0.66f, 0.05f, 0.76f},
         trim, {90, 0, 0});
    Part("Boss", shieldArm, PrimitiveType::Sphere, {-0.04f, 0, 0.25f}, Vector3::one * 0.16f, steel);

    // --- What it fights with ---
    // The zones that the axe grows stand at the warrior's middle with their shapes set ahead, so
    // that growing a zone carries its reach forward with it, as the range ring shows.
    auto& dashZone = Zone("DashZone", t, {0, 1, 0});
    auto& dashBox = dashZone.gameObject().AddComponent<engine::BoxCollider>();
    dashBox.SetSize(kDashZone);
    dashBox.SetCenter({0, 0, 0.3f});
    dashBox.SetIsTrigger(true);
    auto& spinZone = Zone("SpinDashZone", t, {0, 1, 0});
    auto& spinBall = spinZone.gameObject().AddComponent<engine::SphereCollider>();
    spinBall.SetRadius(kSpinZoneRadius);
    spinBall.SetIsTrigger(true);
    auto& detect = Zone("DetectRange", t, {0, 1, 0});
    auto& detectBall = detect.gameObject().AddComponent<engine::SphereCollider>();
    detectBall.SetRadius(kDetectRadius);
    detectBall.SetIsTrigger(true);
    auto& attack = Zone("AttackRange", t, {0, 1, 0});
    auto& attackBall = attack.gameObject().AddComponent<engine::SphereCollider>();
    attackBall.SetRadius(kBlowRadius);
    attackBall.SetCenter({0, 0, kBlowOffset});
    attackBall.SetIsTrigger(true);

    engine::GameObject& ring = MeshPart("RangeRing", t, engine::Primitives::Ring(0.9f, 48),
                                        {0, 0.03f, 0}, {2 * kRangeRing, 1, 2 * kRangeRing},
                                        Marker(engine::Color(1.0f, 0.86f, 0.45f, 0.55f)));
    ring.SetActive(false);
    engine::Transform& socket = Pivot("StaminaBarSocket", t, kStaminaSocket);

    engine::ParticleSystem& lightning = Aura(hips, "Lightning", palette::kLightning, 0.6f, 40);
    lightning.gameObject().SetActive(false);
    engine::ParticleSystem& weaponLightning =
        Aura(blade.transform(), "WeaponLightning", palette::kLightning, 0.3f, 30);
    weaponLightning.gameObject().SetActive(false);

    // --- Feedback on every action ---
    const Sounds& sounds = Sounds::Get();
    engine::Transform& feedback = Pivot("Feedbacks", t, Vector3::zero);
    const BurstStyle dust{palette::kDust, 10, 2.5f, 0.35f, 0.35f, 0.3f, false};
    const BurstStyle sparks{palette::kSpark, 14, 5, 0.18f, 0.3f, 0, true};

    auto& w = root.AddComponent<PlayerController>();
    w.fingerSwipe = swipes;
    w.body = body;
    w.character = character;
    w.animator = animator;
    w.staminaBarSocket = socket;
    w.dodgeStartFeedbacks =
        Bundle(feedback, "DodgeStart",
               {.sound = sounds.dodge, .volume = 0.6f, .burst = dust, .burstAt = {0, 0.15f, 0}});
    BurstStyle landing = dust;
    landing.count = 6;
    w.dodgeEndFeedbacks = Bundle(feedback, "DodgeEnd", {.burst = landing, .burstAt = {0, 0.1f, 0}});
    w.dashAttackFeedbacks = Bundle(feedback, "DashAttack",
                                   {.sound = sounds.dash,
                                    .volume = 0.7f,
                                    .burst = sparks,
                                    .burstAt = {0, 1, 0},
                                    .shake = 0.12f});
    BurstStyle swish = sparks;
    swish.count = 5;
    swish.speed = 3;
    w.autoAttackFeedbacks =
        Bundle(feedback, "AutoAttack",
               {.sound = sounds.swing, .volume = 0.5f, .burst = swish, .burstAt = {0, 1, 1.2f}});
    BundleStyle hurt{.sound = sounds.hurt,
                     .volume = 0.8f,
                     .burst = BurstStyle{palette::kBlood, 10, 3, 0.22f, 0.35f, 0.6f, false},
                     .burstAt = {0, 1.2f, 0},
                     .shake = 0.25f,
                     .shakeDuration = 0.2f};
    hurt.punch = model;
    hurt.punchAmount = 0.25f;
    w.hitFeedbacks = Bundle(feedback, "Hit", hurt);
    w.deathFeedbacks = Bundle(feedback, "Death",
                              {.sound = sounds.death,
                               .volume = 0.9f,
                               .burst = BurstStyle{palette::kBlood, 24, 4, 0.3f, 0.6f, 0.8f, false},
                               .burstAt = {0, 1, 0},
                               .shake = 0.4f,
                               .shakeDuration = 0.35f,
                               .hitStop = 0.12f});

    w.dodge.movementDistance = kDodgeDistance;
    w.dodge.movementDuration = kDodgeDuration;
    w.dodge.movementCurve = EaseOut();
    w.dodge.staminaCost = kDodgeCost;
    w.dashAttack.movementDistance = kDashDistance;
    w.dashAttack.movementDuration = kDashDuration;
    w.dashAttack.movementCurve = EaseOut();
    w.dashAttack.staminaCost = kDashCost;
    w.dashAttack.staminaRechargeDelay = kDashRechargeDelay;
    w.dashAttack.damage = kDashDamage;
    w.dashAttack.trigger = dashZone;
    w.dashAttack.spinTrigger = spinZone;
    w.dashAttack.autoAim.enemyMask = engine::LayerMask::GetMask({"Enemy"});
    w.autoAttack.damage = kBlowDamage;
    w.autoAttack.staminaCost = kSwingCost;
    w.autoAttack.staminaRechargeDelay = kSwingRechargeDelay;
    w.autoAttack.rotationFactor = kTurnRate;
    w.autoAttack.detectRange = detect;
    w.autoAttack.attackRange = attack;
    w.autoAttack.autoAttackRangeIndicator = ring;

    SetUpPowerUps(w);
    w.lightningStrike.playerLightning = lightning;
    w.lightningStrike.playerWeaponLightning = weaponLightning;
    w.lightningStrike.activateFeedbacks =
        Bundle(feedback, "LightningOn",
               {.sound = sounds.lightning,
                .volume = 0.7f,
                .burst = BurstStyle{palette::kLightning, 20, 5, 0.2f, 0.4f, 0, true},
                .burstAt = {0, 1, 0}});
    w.berserkerRage.berserkerFeedbacks =
        Bundle(feedback, "BerserkerOn",
               {.sound = sounds.charge,
                .volume = 0.5f,
                .burst = BurstStyle{palette::kBlood, 20, 4, 0.25f, 0.4f, 0, true},
                .burstAt = {0, 1, 0}});
    w.warriorAxe.playerWeapon = sword.gameObject();
    w.warriorAxe.warriorAxe = axe.gameObject();
    w.warriorAxe.hitboxes = {attack.gameObject(), dashZone.gameObject(), detect.gameObject()};
    w.warriorAxe.attackRangeIndicator = ring.transform();
    w.warriorAxe.activateFeedbacks =
        Bundle(feedback, "AxeOn",
               {.sound = sounds.strike,
                .volume = 0.6f,
                .burst = BurstStyle{palette::kSteel, 12, 3, 0.2f, 0.4f, 0, true},
                .burstAt = {0, 1, 0}});
    BurstStyle spin{palette::kWarriorTrim, 16, 6, 0.2f, 0.25f, 0, true};
    w.spinDashPowerUp.feedbacks =
        Bundle(feedback, "SpinDash",
               {.sound = sounds.swing, .volume = 0.6f, .burst = spin, .burstAt = {0, 1, 0}});
    spin.color = palette::kSteel;
    w.spinDashPowerUp.axeFeedbacks =
        Bundle(feedback, "SpinDashAxe",
               {.sound = sounds.strike, .volume = 0.6f, .burst = spin, .burstAt = {0, 1, 0}});
    const BurstStyle glow{engine::Color(0.45f, 1.0f, 0.5f), 18, 3, 0.25f, 0.5f, -0.3f, true};
    w.heal.feedbacks =
        Bundle(feedback, "Healed",
               {.sound = sounds.coin, .volume = 0.6f, .burst = glow, .burstAt = {0, 1, 0}});
    w.maxHealthLevel.heal =
        Bundle(feedback, "Vitality",
               {.sound = sounds.coin, .volume = 0.6f, .burst = glow, .burstAt = {0, 1, 0}});
    // Played by the coins as they are collected: it lives on the warrior, so that the sound and
    // sparkle outlast the coin.
    Bundle(feedback, "CoinPickUp",
           {.sound = sounds.coin,
            .volume = 0.45f,
            .burst = BurstStyle{palette::kGold, 6, 2, 0.16f, 0.3f, -0.2f, true},
            .burstAt = {0, 1.2f, 0}});
}

}  // namespace content
