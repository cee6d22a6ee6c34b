/*
 * Turns a bare game object into a shot by adding a gravity-free body with a trigger ball, nested
 * spheres and a trail, then handing Projectile the body, speed, lifetime and impact effects.
 */
#include "content/game/Bolt.h"

#include "content/game/EnemyKit.h"
#include "content/game/FightKit.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "src/enemies/Projectile.h"

namespace content {

using engine::Vector3;
using namespace fight;

namespace {

constexpr float kRadius = 0.22f;

}  // namespace

void BuildBolt(engine::GameObject& root) {
    // SetFightLayers leaves this layer meeting only Player and World, so shots pass through
    // enemies and coins.
    root.SetLayer(engine::LayerMask::NameToLayer(kAttackLayer));
    auto& body = root.AddComponent<engine::Rigidbody>();
    // Straight and level: a shot that fell would pass under the warrior it was aimed at.
    body.SetUseGravity(false);
    body.SetMass(0.1f);
    body.SetFreezeRotation(true);
    auto& ball = root.AddComponent<engine::SphereCollider>();
    ball.SetRadius(kRadius);
    // As a trigger the ball reports overlaps without shoving what it touches.
    ball.SetIsTrigger(true);

    // Static, so the first bolt built makes both materials and later ones share them.
    static const auto core = Lit(engine::Color(1.0f, 0.85f, 0.55f), 1.0f);
    static const auto shell = Lit(palette::kDanger, 0.8f);
    Part("Core", root.transform(), engine::PrimitiveType::Sphere, Vector3::zero,
         Vector3::one * (kRadius * 1.2f), core);
    // Scaled to 0.44, the collider's diameter, around a core of 0.264.
    Part("Shell", root.transform(), engine::PrimitiveType::Sphere, Vector3::zero,
         Vector3::one * (kRadius * 2.0f), shell);
    // Left behind in the world as the shot flies: its line of flight reads even at a glance.
    engine::ParticleSystem& trail = Aura(root.transform(), "Trail", palette::kDanger, 0.05f, 70);
    trail.main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    trail.main().startSpeed = engine::MinMaxCurve(0.0f, 0.3f);
    // At 9 units a second, these lifetimes stretch the trail about 1.6 to 2.7 units behind the
    // ball.
    trail.main().startLifetime = engine::MinMaxCurve(0.18f, 0.3f);
    trail.main().startSize = engine::MinMaxCurve(0.18f, 0.28f);
    trail.sizeOverLifetime().enabled = true;
    trail.sizeOverLifetime().size =
        engine::MinMaxCurve(1, engine::AnimationCurve::Linear(0, 1, 1, 0));

    auto& shot = root.AddComponent<Projectile>();
    shot.body = body;
    shot.speed = kBoltSpeed;
    // 2.5 seconds at speed 9 gives a reach of 22.5 units.
    shot.aliveTime = kBoltLifetime;
    shot.onDeath = Bundle(root.transform(), "Impact",
                          {.sound = Sounds::Get().impact,
                           .volume = 0.45f,
                           .burst = BurstStyle{palette::kDanger, 14, 4, 0.18f, 0.3f, 0.3f, true}});
}

}  // namespace content
