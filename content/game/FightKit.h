#pragma once
// The parts the fight's prefabs are built from: lit and glowing materials, primitives parented
// into a rig, the synthesised sounds, particle bursts and auras, and feedback bundles that put a
// burst, a sound, a camera shake, a hit stop and a scale punch together.
//
// Sounds are made once for the process and shared by every instance; materials are made once per
// prefab builder call and shared by that instance's parts.

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Primitives.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
class Material;
class Mesh;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace content::fight {

// The colour language of the fight: the warrior and pick-ups warm and bright, enemies cool,
// danger one hue, gold gold.
namespace palette {
inline constexpr engine::Color kWarriorBody{0.86f, 0.32f, 0.18f};
inline constexpr engine::Color kWarriorTrim{0.98f, 0.78f, 0.36f};
inline constexpr engine::Color kSkin{0.96f, 0.78f, 0.62f};
inline constexpr engine::Color kSteel{0.88f, 0.9f, 0.95f};
inline constexpr engine::Color kLeather{0.42f, 0.26f, 0.16f};
inline constexpr engine::Color kEnemyBody{0.34f, 0.44f, 0.72f};
inline constexpr engine::Color kEnemyDark{0.18f, 0.22f, 0.38f};
// Each enemy kind has a cool hue of its own: the swarm teal, the shooter violet, the heavy slate.
inline constexpr engine::Color kHordeBody{0.16f, 0.6f, 0.58f};
inline constexpr engine::Color kHordeDark{0.07f, 0.27f, 0.3f};
inline constexpr engine::Color kRangedBody{0.52f, 0.38f, 0.82f};
inline constexpr engine::Color kRangedDark{0.22f, 0.15f, 0.4f};
inline constexpr engine::Color kTrollBody{0.44f, 0.5f, 0.64f};
inline constexpr engine::Color kTrollDark{0.2f, 0.23f, 0.33f};
inline constexpr engine::Color kEnemyEyes{0.75f, 1.0f, 0.95f};
inline constexpr engine::Color kBone{0.92f, 0.9f, 0.8f};
inline constexpr engine::Color kDanger{1.0f, 0.32f, 0.08f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.22f};
inline constexpr engine::Color kLightning{0.55f, 0.8f, 1.0f};
inline constexpr engine::Color kDust{0.85f, 0.8f, 0.7f};
inline constexpr engine::Color kBlood{0.95f, 0.2f, 0.15f};
inline constexpr engine::Color kSpark{1.0f, 0.95f, 0.7f};
}  // namespace palette

// Lit, opaque, with a touch of emission so that the colour holds up in shade.
std::shared_ptr<engine::Material> Lit(engine::Color color, float selfLight = 0.12f);
// Blended and unlit, for rings and markers on the ground.
std::shared_ptr<engine::Material> Marker(engine::Color color);

// A primitive part of a rig under `parent`, with no collider.
engine::GameObject& Part(const std::string& name, engine::Transform& parent,
                         engine::PrimitiveType type, const engine::Vector3& position,
                         const engine::Vector3& scale, std::shared_ptr<engine::Material> material,
                         const engine::Vector3& euler = engine::Vector3::zero);
engine::GameObject& MeshPart(const std::string& name, engine::Transform& parent,
                             std::shared_ptr<engine::Mesh> mesh, const engine::Vector3& position,
                             const engine::Vector3& scale,
                             std::shared_ptr<engine::Material> material);
// An empty pivot under `parent`.
engine::Transform& Pivot(const std::string& name, engine::Transform& parent,
                         const engine::Vector3& position,
                         const engine::Vector3& euler = engine::Vector3::zero);

struct Sounds {
    std::shared_ptr<engine::AudioClip> dodge, dash, swing, hurt, death;
    std::shared_ptr<engine::AudioClip> enemyHit, enemyDeath, spawn, charge, strike;
    std::shared_ptr<engine::AudioClip> coin, refuse, lightning;
    // The screens': a press of any button, and a level bought.
    std::shared_ptr<engine::AudioClip> click, purchase;
    std::shared_ptr<engine::AudioClip> shot, impact, stomp, slam;
    static const Sounds& Get();
};

// A one-off burst of particles that a feedback emits.
struct BurstStyle {
    engine::Color color = engine::Color(1, 1, 1);
    int count = 12;
    float speed = 3;
    float size = 0.2f;
    float lifetime = 0.4f;
    // Times the engine's gravity: positive falls.
    float gravity = 0;
    bool additive = false;
};

engine::ParticleSystem& Burst(engine::Transform& parent, const std::string& name,
                              const BurstStyle& style,
                              const engine::Vector3& position = engine::Vector3::zero);
// A looping glow of small particles round the parent, shown while its object is active.
engine::ParticleSystem& Aura(engine::Transform& parent, const std::string& name,
                             engine::Color color, float radius, float rate);

struct BundleStyle {
    std::shared_ptr<engine::AudioClip> sound{};
    float volume = 0.7f;
    std::optional<BurstStyle> burst{};
    engine::Vector3 burstAt = engine::Vector3::zero;
    // Camera shake in world units, 0 for none.
    float shake = 0;
    float shakeDuration = 0.15f;
    // Real seconds of near-frozen time, 0 for none.
    float hitStop = 0;
    // A scale punch of the given transform.
    engine::Ref<engine::Transform> punch{};
    float punchAmount = 0.2f;
};

// A named feedback bundle on a child of `parent` (the child carries its burst and sound source).
engine::FeedbackPlayer& Bundle(engine::Transform& parent, const std::string& name,
                               const BundleStyle& style);

}  // namespace content::fight
