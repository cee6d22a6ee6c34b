/*
 * Makes scene objects, materials and sounds in code, for prefab builders to assemble. The
 * functions that make an object all create a child of the given parent, take over the parent's
 * layer as it is at that moment, and return a reference that the caller can go on adjusting. Part
 * is built on MeshPart, and Bundle calls Burst for its particles. Clips come from one table filled
 * on first use, while Lit and Marker make a new material at every call, so sharing a material is
 * up to the caller.
 */
#include "content/game/FightKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/HitStopFeedback.h"
#include "engine/feedback/ParticlesFeedback.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace content::fight {

using engine::Color;
using engine::Vector3;

// Each call makes a separate material, so a builder that wants its instances to share one has to
// keep the pointer, as BuildHorde does with its static skin and dark.
std::shared_ptr<engine::Material> Lit(Color color, float selfLight) {
    auto material = engine::Material::Create("Standard");
    material->SetColor(color);
    // Emission is the base colour scaled by selfLight, so the hue stays the same: a green of 0.6
    // at the default 0.12 emits 0.072, while eyes lit at 0.9 emit nearly their full colour.
    material->SetColor("_EmissionColor",
                       Color(color.r * selfLight, color.g * selfLight, color.b * selfLight));
    // A charging strike tints the part towards the danger hue, by the glow value it is given.
    material->SetColor("_AttackChargeColor", palette::kDanger);
    return material;
}

// Unlike Lit, it sets neither emission nor a charge colour, so the look rests on the colour passed
// in, with its alpha deciding how much of the ground shows through.
std::shared_ptr<engine::Material> Marker(Color color) {
    auto material = engine::Material::Create("Sprites/Default");
    material->SetColor(color);
    return material;
}

// Position and scale are in the parent's space, so a scaled model pivot enlarges both. No rotation
// is set here; a caller that needs one turns the returned object, as BuildHorde does with its claw
// blades.
engine::GameObject& MeshPart(const std::string& name, engine::Transform& parent,
                             std::shared_ptr<engine::Mesh> mesh, const Vector3& position,
                             const Vector3& scale, std::shared_ptr<engine::Material> material) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(parent.gameObject().layer());
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

// The mesh is looked up by primitive type and the rest is left to MeshPart; only the rotation, in
// degrees, is added afterwards.
engine::GameObject& Part(const std::string& name, engine::Transform& parent,
                         engine::PrimitiveType type, const Vector3& position, const Vector3& scale,
                         std::shared_ptr<engine::Material> material, const Vector3& euler) {
    engine::GameObject& go =
        MeshPart(name, parent, engine::Primitives::Get(type), position, scale, std::move(material));
    go.transform().SetLocalEulerAngles(euler);
    return go;
}

// Returns the transform instead of the object, so that the result can be passed straight on as the
// parent of the next Part, MeshPart or Pivot. Having no mesh, it can be turned by an animation and
// carry its children along.
engine::Transform& Pivot(const std::string& name, engine::Transform& parent,
                         const Vector3& position, const Vector3& euler) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(parent.gameObject().layer());
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    return go.transform();
}

namespace {

// The pitch slides from the first frequency to the second over the duration in seconds; a caller
// that passes no envelope gets the engine's default one.
std::shared_ptr<engine::AudioClip> Synth(const char* name, engine::Waveform wave, float from,
                                         float to, float duration, float volume,
                                         engine::SoundEnvelope envelope = {}) {
    engine::SynthesisSettings s;
    s.waveform = wave;
    s.frequency = from;
    s.endFrequency = to;
    s.duration = duration;
    s.volume = volume;
    s.envelope = envelope;
    return engine::AudioClip::Synthesize(s, name);
}

}  // namespace

// The static is filled by the first call, which therefore pays for synthesising the whole table;
// later calls only return the reference. Filling it inside a lambda lets the table itself be
// const.
const Sounds& Sounds::Get() {
    using W = engine::Waveform;
    // Short and percussive, each action in its own register, so that a glance's worth of sound
    // tells dodge from dash from swing.
    static const Sounds sounds = [] {
        const engine::SoundEnvelope snap{0.002f, 0.04f, 0.4f, 0.06f};
        const engine::SoundEnvelope pluck{0.002f, 0.02f, 0.25f, 0.1f};
        Sounds s;
        // A clip added to the struct needs its own line here, or its pointer stays null and Bundle
        // leaves the sound out. The numbers run from, to, seconds, volume: this one falls from 900
        // to 300 in 0.16 s.
        s.dodge = Synth("Dodge", W::Noise, 900, 300, 0.16f, 0.35f, snap);
        s.dash = Synth("Dash", W::Sawtooth, 520, 140, 0.22f, 0.35f, snap);
        s.swing = Synth("Swing", W::Noise, 1800, 600, 0.1f, 0.3f, snap);
        s.hurt = Synth("Hurt", W::Square, 220, 110, 0.18f, 0.4f, snap);
        s.death = Synth("Death", W::Triangle, 330, 60, 0.7f, 0.5f, {0.01f, 0.2f, 0.6f, 0.3f});
        s.enemyHit = Synth("EnemyHit", W::Square, 180, 120, 0.08f, 0.35f, pluck);
        s.enemyDeath = Synth("EnemyDeath", W::Sawtooth, 260, 50, 0.35f, 0.45f, snap);
        s.spawn = Synth("Spawn", W::Triangle, 200, 600, 0.3f, 0.25f, {0.05f, 0.05f, 0.6f, 0.1f});
        s.charge = Synth("Charge", W::Square, 300, 900, 0.85f, 0.18f, {0.05f, 0.1f, 0.7f, 0.05f});
        s.strike = Synth("Strike", W::Noise, 400, 100, 0.15f, 0.45f, snap);
        s.coin = Synth("Coin", W::Sine, 1320, 1760, 0.12f, 0.35f, pluck);
        s.refuse = Synth("Refuse", W::Square, 140, 120, 0.12f, 0.3f, snap);
        s.lightning = Synth("Lightning", W::Noise, 3000, 800, 0.2f, 0.3f, snap);
        s.click = Synth("Click", W::Triangle, 900, 700, 0.05f, 0.3f, pluck);
        // Climbs a full octave, 660 to 1320, where the coin rises only from 1320 to 1760.
        s.purchase =
            Synth("Purchase", W::Sine, 660, 1320, 0.3f, 0.35f, {0.005f, 0.05f, 0.6f, 0.2f});
        s.shot = Synth("Shot", W::Square, 700, 1400, 0.12f, 0.25f, pluck);
        s.impact = Synth("Impact", W::Noise, 1200, 300, 0.1f, 0.3f, snap);
        s.stomp = Synth("Stomp", W::Sine, 90, 50, 0.12f, 0.35f, snap);
        s.slam = Synth("Slam", W::Noise, 250, 40, 0.4f, 0.6f, {0.002f, 0.08f, 0.5f, 0.25f});
        return s;
    }();
    return sounds;
}

// Sets up a system that stays silent by itself: it neither loops nor plays on awake, and its
// emission is off. Particles appear when something emits them explicitly, as the feedback made in
// Bundle does with emitCount.
engine::ParticleSystem& Burst(engine::Transform& parent, const std::string& name,
                              const BurstStyle& style, const Vector3& position) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(parent.gameObject().layer());
    go.transform().SetLocalPosition(position);
    auto& system = go.AddComponent<engine::ParticleSystem>();
    engine::MainModule& main = system.main();
    main.duration = 1;
    main.loop = false;
    main.playOnAwake = false;
    // The style's values are upper limits, with each particle drawing at random below them. The
    // default style gives lifetimes of 0.24 to 0.4 s, speeds of 1.5 to 3 and sizes of 0.12 to 0.2.
    main.startLifetime = engine::MinMaxCurve(style.lifetime * 0.6f, style.lifetime);
    main.startSpeed = engine::MinMaxCurve(style.speed * 0.5f, style.speed);
    main.startSize = engine::MinMaxCurve(style.size * 0.6f, style.size);
    main.startColor = style.color;
    main.gravityModifier = style.gravity;
    // Bursts stay where they were born when their owner moves on.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Room for four bursts alive at once, 48 particles for the default count of 12, so that quick
    // repeats don't starve each other.
    main.maxParticles = style.count * 4;
    // Left on, the module's own rate would add particles beyond the counted ones while the system
    // plays.
    system.emission().enabled = false;
    system.shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    system.shape().radius = 0.2f;
    // Particles shrink evenly from full size to nothing, so they don't pop out of sight when their
    // life ends.
    system.sizeOverLifetime().enabled = true;
    system.sizeOverLifetime().size =
        engine::MinMaxCurve(1, engine::AnimationCurve::Linear(0, 1, 1, 0));
    auto& renderer = go.AddComponent<engine::ParticleSystemRenderer>();
    // Without this the renderer keeps the material it starts with.
    if (style.additive) {
        auto material = engine::Material::Create("Particles/Additive");
        material->SetMainTexture(engine::ParticleSystemRenderer::defaultParticleTexture());
        renderer.SetSharedMaterial(std::move(material));
    }
    return system;
}

// Sits at the parent's origin. In contrast to Burst it leaves emission on and play-on-awake
// untouched, so it needs no feedback to drive it.
engine::ParticleSystem& Aura(engine::Transform& parent, const std::string& name, Color color,
                             float radius, float rate) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(parent.gameObject().layer());
    auto& system = go.AddComponent<engine::ParticleSystem>();
    engine::MainModule& main = system.main();
    main.loop = true;
    main.duration = 1;
    main.startLifetime = engine::MinMaxCurve(0.15f, 0.3f);
    main.startSpeed = engine::MinMaxCurve(0.5f, 2.0f);
    main.startSize = engine::MinMaxCurve(0.08f, 0.2f);
    main.startColor = color;
    // The cap is far above what is alive: a rate of 40 with lives of at most 0.3 s keeps about 12
    // particles under a cap of 40. The cast drops the fraction, so the rate must be at least 1.
    main.maxParticles = static_cast<int>(rate);
    system.emission().rateOverTime = rate;
    system.shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    system.shape().radius = radius;
    // Particles are born in the outer fifth of the sphere, which keeps the middle clear for the
    // figure inside.
    system.shape().radiusThickness = 0.2f;
    auto& renderer = go.AddComponent<engine::ParticleSystemRenderer>();
    auto material = engine::Material::Create("Particles/Additive");
    material->SetMainTexture(engine::ParticleSystemRenderer::defaultParticleTexture());
    renderer.SetSharedMaterial(std::move(material));
    return system;
}

// Adds just the feedbacks the style asks for, so a default style gives an empty player. Nothing
// plays here; the caller keeps the returned player and triggers it.
engine::FeedbackPlayer& Bundle(engine::Transform& parent, const std::string& name,
                               const BundleStyle& style) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(parent.gameObject().layer());
    auto& player = go.AddComponent<engine::FeedbackPlayer>();
    if (style.burst) {
        auto& burst = player.AddFeedback<engine::ParticlesFeedback>();
        // The burst is a child of the bundle's object, which sits at the parent's origin, so
        // burstAt is in effect measured from the parent.
        burst.system = Burst(go.transform(), name + " Burst", *style.burst, style.burstAt);
        // Burst uses the count only to size its capacity; the number actually emitted is set here.
        burst.emitCount = style.burst->count;
    }
    if (style.sound) {
        auto& sound = player.AddFeedback<engine::SoundFeedback>();
        sound.clip = style.sound;
        sound.volume = style.volume;
        // The clip is shared between bundles, but each bundle with a sound has a source of its
        // own.
        sound.source = go.AddComponent<engine::AudioSource>();
    }
    if (style.shake > 0) {
        auto& shake = player.AddFeedback<engine::CameraShakeFeedback>();
        shake.amplitude = style.shake;
        shake.duration = style.shakeDuration;
    }
    if (style.hitStop > 0) player.AddFeedback<engine::HitStopFeedback>().duration = style.hitStop;
    // The target may be any transform, and need not lie under the bundle; an empty reference means
    // no punch.
    if (style.punch) {
        auto& punch = player.AddFeedback<engine::ScalePunchFeedback>();
        punch.target = style.punch;
        // The same amount on all three axes, 0.2 each by default.
        punch.punch = Vector3::one * style.punchAmount;
        punch.duration = 0.2f;
    }
    return player;
}

}  // namespace content::fight
