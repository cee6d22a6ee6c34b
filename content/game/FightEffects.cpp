#include "content/game/FightEffects.h"

#include <array>
#include <cmath>
#include <memory>

#include "content/game/Arena.h"
#include "content/game/Coin.h"
#include "content/game/FightKit.h"
#include "content/game/Horde.h"
#include "content/game/Ranged.h"
#include "content/game/Sentinel.h"
#include "content/game/ShatterEffect.h"
#include "content/game/Troll.h"
#include "content/game/Warrior.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "src/effects/AnimatedTextureOffset.h"
#include "src/effects/CameraShake.h"
#include "src/effects/CameraShakeArray.h"
#include "src/effects/CameraShakeArrayFeedback.h"
#include "src/effects/Explode.h"
#include "src/effects/MaterialFlickerFeedback.h"
#include "src/effects/ParticleSeek.h"
#include "src/effects/ParticleStarter.h"
#include "src/effects/ParticleStarterFeedback.h"
#include "src/effects/PulseEffect.h"
#include "src/effects/PulseFeedback.h"
#include "src/enemies/BaseEnemy.h"
#include "src/enemies/EffectPool.h"
#include "src/enemies/EffectPoolFeedback.h"
#include "src/player/PlayerController.h"

namespace content {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;
using Quillmere::CameraShake;
using namespace fight;

// --- Tuning ---

// The shakes, in the order of FightShake. The builders' own strengths are kept (a troll's step
// trembles, a kill thumps, the warrior's death sways); what the array adds is each one's manner:
// the blows rattle, the dash and the warrior's death sway along the view.
struct ShakeTuning {
    const char* name;
    float amount, duration, speed;
    bool smooth;
    float wobbleX, wobbleY;
};
constexpr ShakeTuning kShakes[] = {
    {"Tremor", 0.03f, 0.08f, 30, false, 0.4f, 1.0f},
    {"LightHit", 0.1f, 0.12f, 28, false, 1.0f, 1.0f},
    {"Dash", 0.12f, 0.18f, 18, true, 1.0f, 0.4f},
    {"Kill", 0.15f, 0.15f, 26, false, 1.0f, 1.0f},
    {"Hurt", 0.25f, 0.2f, 24, false, 1.0f, 0.8f},
    {"Slam", 0.3f, 0.28f, 22, false, 0.5f, 1.0f},
    {"Death", 0.4f, 0.4f, 14, true, 1.0f, 1.0f},
};
static_assert(std::size(kShakes) == static_cast<std::size_t>(FightShake::Count));

// Frames of white on a struck figure: long enough to catch at a glance, short enough that a
// swing's second blow flashes again.
constexpr int kFlickerFrames = 3;

// A kill's gold: sparks that fly up and out, then home in on the warrior's chest and go out as
// they reach it, ahead of the coins themselves.
constexpr int kCoinSparks = 10;
constexpr int kCoinSparkBudget = 240;
// Pulled hard enough that a spark thrown sideways still falls within reach of the chest instead of
// circling it.
constexpr float kCoinSparkPull = 36;
constexpr float kCoinSparkReach = 0.9f;
const Vector3 kCoinTarget{0, 1.1f, 0};

// Enough of each for a wave's worth at once; a pool makes more only past that.
constexpr int kPortalsReady = 12;
constexpr int kShardsReady = 4;
constexpr float kPortalTime = 1.2f;
constexpr float kShardsTime = 1.3f;
// Blown from just under the figure's chest: the shards fly up and out, about 5 units a second.
constexpr float kShardsForce = 320;
constexpr float kShardsRadius = 2.2f;
constexpr float kBlastBelow = 0.35f;
const Color kPortal{0.5f, 0.6f, 1.0f};

// A faint warm band round the middle of the floor, drifting a tenth of its pattern a second
// or less: alive, never loud enough to compete with a telegraph.
constexpr float kBandRadius = 2.6f;
constexpr float kBandInner = 0.74f;
const Color kBand{1.0f, 0.86f, 0.6f, 0.16f};
const engine::Vector2 kBandScroll{0.03f, 0.06f};
constexpr float kBandTiles = 2.5f;

// The heal: a green glow round the warrior that swells in, breathes twice and fades.
constexpr float kGlowSize = 2.1f;
constexpr float kGlowSeconds = 1.25f;
const Color kGlow{0.45f, 1.0f, 0.5f, 0.28f};

// A coin turns once a second or so, tilted so that its face keeps catching the light.
constexpr float kCoinTurn = 1.1f;
constexpr float kCoinTilt = -30;

// What each kind shows of its fall.
struct KindEffects {
    const char* prefab;
    const char* shards;
    Color body, dark;
    int pieces;
    float pieceSize;
    float spread;
    FightShake kill;
};
const KindEffects kKinds[] = {
    {kHordePrefab, "HordeShards", palette::kHordeBody, palette::kHordeDark, 6, 0.22f, 0.35f,
     FightShake::Kill},
    {kRangedPrefab, "RangedShards", palette::kRangedBody, palette::kRangedDark, 7, 0.24f, 0.4f,
     FightShake::Kill},
    // The heavy falls like a slam.
    {kTrollPrefab, "TrollShards", palette::kTrollBody, palette::kTrollDark, 10, 0.34f, 0.6f,
     FightShake::Slam},
    {kSentinelPrefab, "SentinelShards", palette::kEnemyBody, palette::kEnemyDark, 8, 0.26f, 0.45f,
     FightShake::Kill},
};

// The bundles of the kinds' own actions that shake, by name.
struct BundleShake {
    const char* bundle;
    FightShake shake;
};
constexpr BundleShake kActionShakes[] = {
    {"HitGround", FightShake::Slam},
    {"StepLeft", FightShake::Tremor},
    {"StepRight", FightShake::Tremor},
    {"Strike", FightShake::LightHit},
};

const KindEffects* KindOf(std::string_view prefab) {
    for (const KindEffects& k : kKinds) {
        if (prefab == k.prefab) return &k;
    }
    return nullptr;
}

const std::shared_ptr<engine::Material>& FlashMaterial() {
    static const std::shared_ptr<engine::Material> material = Lit(Color(1, 0.97f, 0.92f), 1.0f);
    return material;
}

// The lit parts of a figure: not its ground marks, rings or particles.
std::vector<engine::Ref<engine::Renderer>> LitParts(engine::GameObject& root) {
    std::vector<engine::Ref<engine::Renderer>> parts;
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Material* m = r->sharedMaterial().get();
        if (m && m->shader().name() == "Standard") parts.emplace_back(r);
    }
    return parts;
}

void AddFlicker(const engine::Ref<engine::FeedbackPlayer>& bundle, engine::GameObject& root) {
    engine::FeedbackPlayer* player = bundle.get();
    if (!player) return;
    auto& flicker = player->AddFeedback<Quillmere::MaterialFlickerFeedback>();
    flicker.targetRenderers = LitParts(root);
    flicker.flickerMaterial = FlashMaterial();
    flicker.duration = kFlickerFrames;
}

// The bundle's own camera shake gives way to the array's shake of that strength.
void UseShake(engine::FeedbackPlayer* player, const FightEffects* fx, FightShake shake) {
    if (!player || !fx || !fx->shakes) return;
    for (int i = 0; i < player->feedbackCount(); ++i) {
        engine::FeedbackEffect& effect = player->GetFeedback(i);
        if (dynamic_cast<engine::CameraShakeFeedback*>(&effect)) effect.active = false;
    }
    auto& picked = player->AddFeedback<Quillmere::CameraShakeArrayFeedback>();
    picked.shakes = fx->shakes;
    picked.index = static_cast<int>(shake);
}

float FigureHeight(const engine::GameObject& root) {
    const auto* capsule = root.GetComponent<engine::CapsuleCollider>();
    return capsule ? capsule->height() : 2.0f;
}

void DecorateEnemy(engine::GameObject& root) {
    auto* e = root.GetComponent<BaseEnemy>();
    if (!e) return;
    AddFlicker(e->hitFeedbacks, root);
    AddFlicker(e->deathFeedbacks, root);
    const FightEffects* fx = FightEffects::Find();
    if (!fx) return;
    const KindEffects* kind = KindOf(root.name());
    UseShake(e->deathFeedbacks.get(), fx, kind ? kind->kill : FightShake::Kill);
    for (engine::FeedbackPlayer* player :
         root.GetComponentsInChildren<engine::FeedbackPlayer>(true)) {
        for (const BundleShake& b : kActionShakes) {
            if (player->gameObject().name() == b.bundle) UseShake(player, fx, b.shake);
        }
    }
    const float chest = FigureHeight(root) * 0.6f;
    if (engine::FeedbackPlayer* death = e->deathFeedbacks.get()) {
        if (fx->coinBurst) {
            auto& gold = death->AddFeedback<Quillmere::ParticleStarterFeedback>();
            gold.starter = fx->coinBurst;
            gold.at = root.transform();
            gold.offset = {0, chest, 0};
        }
        if (EffectPool* pool = fx->ShardsOf(root.name())) {
            auto& shards = death->AddFeedback<EffectPoolFeedback>();
            shards.pool = pool;
            shards.at = root.transform();
            shards.offset = {0, chest, 0};
        }
    }
    if (engine::FeedbackPlayer* spawn = e->startSpawn.get(); spawn && fx->spawnPortals) {
        auto& portal = spawn->AddFeedback<EffectPoolFeedback>();
        portal.pool = fx->spawnPortals;
        portal.at = root.transform();
        portal.offset = {0, 0.02f, 0};
    }
}

void DecorateWarrior(engine::GameObject& root) {
    auto* w = root.GetComponent<PlayerController>();
    if (!w) return;
    AddFlicker(w->hitFeedbacks, root);

    // Unseen at rest (no size): the pulse grows it from nothing and shrinks it back to nothing.
    engine::Transform& glow = Pivot("HealGlow", root.transform(), {0, 1.0f, 0});
    glow.SetLocalScale(Vector3::zero);
    engine::GameObject& ball = Part("Glow", glow, PrimitiveType::Sphere, Vector3::zero,
                                    Vector3::one * kGlowSize, Marker(kGlow));
    ball.GetComponent<engine::MeshRenderer>()->SetCastShadows(false);
    auto& pulse = glow.gameObject().AddComponent<Quillmere::PulseEffect>();
    pulse.animationSpeed = 1.0f / kGlowSeconds;
    pulse.pulseCurve =
        engine::AnimationCurve{{0, -1}, {0.18f, 0.12f}, {0.42f, -0.2f}, {0.66f, 0.08f}, {1, -1}};
    for (engine::FeedbackPlayer* heal : {w->heal.feedbacks.get(), w->maxHealthLevel.heal.get()}) {
        if (heal) heal->AddFeedback<Quillmere::PulseFeedback>().pulse = pulse;
    }

    FightEffects* fx = FightEffects::Find();
    if (!fx) return;
    UseShake(w->dashAttackFeedbacks.get(), fx, FightShake::Dash);
    UseShake(w->hitFeedbacks.get(), fx, FightShake::Hurt);
    UseShake(w->deathFeedbacks.get(), fx, FightShake::Death);
    if (Quillmere::ParticleSeek* seek = fx->coinSeek.get())
        seek->target = Pivot("CoinTarget", root.transform(), kCoinTarget);
}

void DecorateCoin(engine::GameObject& root) {
    engine::Transform* face = root.transform().Find("Face");
    if (!face) return;
    static const std::shared_ptr<const engine::AnimationClip> spin = [] {
        auto clip = std::make_shared<engine::AnimationClip>("Spin", kCoinTurn, true);
        clip->SetCurve("Face", engine::AnimatedProperty::LocalEulerAnglesX,
                       engine::AnimationCurve{{0, kCoinTilt}, {kCoinTurn, kCoinTilt}});
        clip->SetCurve("Face", engine::AnimatedProperty::LocalEulerAnglesY,
                       engine::AnimationCurve::Linear(0, 0, kCoinTurn, 360));
        return clip;
    }();
    root.AddComponent<engine::Animation>().clip = spin;
}

void BuildSpawnPortal(engine::GameObject& root) {
    auto& effect = root.AddComponent<EffectPoolTimedObject>();
    effect.time = kPortalTime;
    engine::Transform& portal = Pivot("Portal", root.transform(), Vector3::zero);
    MeshPart("Glow", portal, engine::Primitives::Disc(40), Vector3::zero, {1.8f, 1, 1.8f},
             Marker(Color(kPortal.r, kPortal.g, kPortal.b, 0.32f)));
    MeshPart("Rim", portal, engine::Primitives::Ring(0.82f, 40), {0, 0.005f, 0}, {2.0f, 1, 2.0f},
             Marker(Color(kPortal.r, kPortal.g, kPortal.b, 0.85f)));
    static const std::shared_ptr<const engine::AnimationClip> open = [] {
        auto clip = std::make_shared<engine::AnimationClip>("Open", kPortalTime, false);
        // Opens wide at once, settles while the enemy forms, and closes as it steps out.
        const engine::AnimationCurve size{
            {0, 0}, {0.18f, 1.15f}, {0.4f, 0.95f}, {kPortalTime - 0.25f, 1}, {kPortalTime, 0}};
        clip->SetCurve("Portal", engine::AnimatedProperty::LocalScaleX, size);
        clip->SetCurve("Portal", engine::AnimatedProperty::LocalScaleZ, size);
        clip->SetCurve("Portal", engine::AnimatedProperty::LocalEulerAnglesY,
                       engine::AnimationCurve::Linear(0, 0, kPortalTime, 120));
        return clip;
    }();
    // Played from its start each time the pool shows it.
    root.AddComponent<engine::Animation>().clip = open;
}

void BuildShards(engine::GameObject& root, const KindEffects& kind) {
    auto& shatter = root.AddComponent<ShatterEffect>();
    shatter.time = kShardsTime;
    engine::Transform& blast = Pivot("Blast", root.transform(), {0, -kBlastBelow, 0});
    auto& explode = blast.gameObject().AddComponent<Quillmere::Explode>();
    explode.explosionForce = kShardsForce;
    explode.explosionRadius = kShardsRadius;
    const auto body = Lit(kind.body);
    const auto dark = Lit(kind.dark);
    // Spread evenly over a ball round the centre (a golden-angle spiral), alternately in the
    // kind's two colours and of slightly different sizes.
    const int layer = engine::LayerMask::NameToLayer("Coin");
    for (int k = 0; k < kind.pieces; ++k) {
        const float y = 1.0f - 2.0f * (static_cast<float>(k) + 0.5f) / kind.pieces;
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float phi = 2.399963f * static_cast<float>(k);
        const Vector3 at = Vector3(r * std::cos(phi), y, r * std::sin(phi)) * kind.spread;
        const float size = kind.pieceSize * (0.75f + 0.5f * static_cast<float>(k % 3) / 2.0f);
        engine::GameObject& piece =
            Part("Shard", root.transform(), k % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere, at,
                 Vector3::one * size, k % 2 ? dark : body, {31.0f * k, 47.0f * k, 13.0f * k});
        // On the coins' layer: it lands on the floor and bounces off walls, and passes through
        // the fighters and the other shards.
        piece.SetLayer(layer);
        piece.GetComponent<engine::MeshRenderer>()->SetCastShadows(false);
        piece.AddComponent<engine::BoxCollider>();
        auto& rb = piece.AddComponent<engine::Rigidbody>();
        rb.SetMass(1);
        rb.SetDrag(0.3f);
        rb.SetIsKinematic(true);
        explode.rigidBodies.emplace_back(&rb);
    }
    shatter.explode = explode;
    shatter.KeepRestPose();
}

// Diagonal stripes with soft edges, white, in alpha: the band's colour comes from its material.
std::shared_ptr<engine::Texture2D> BandTexture() {
    constexpr int kSize = 64;
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
    texture->SetName("FloorBand");
    texture->SetWrapMode(engine::TextureWrapMode::Repeat);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float s = std::sin(2.0f * engine::Mathf::PI * static_cast<float>(x + y) / 16.0f);
            const auto a = static_cast<std::uint8_t>(255.0f * engine::Mathf::Clamp01(0.5f + s));
            texture->SetPixel(x, y, {255, 255, 255, a});
        }
    }
    return texture;
}

void BuildFloorBand(engine::Transform& arena, FightEffects& fx) {
    auto material = engine::Material::Create("Sprites/Default");
    material->SetColor(kBand);
    material->SetMainTexture(BandTexture());
    material->SetMainTextureScale({kBandTiles, kBandTiles});
    engine::GameObject& band =
        MeshPart("FloorBand", arena, engine::Primitives::Ring(kBandInner, 64), {0, 0.012f, 0},
                 {2 * kBandRadius, 1, 2 * kBandRadius}, material);
    auto& renderer = *band.GetComponent<engine::MeshRenderer>();
    renderer.SetCastShadows(false);
    auto& scroll = band.AddComponent<Quillmere::AnimatedTextureOffset>();
    scroll.sourceMaterial = material;
    scroll.speed = kBandScroll;
    // The scrolling copy is what the band draws with.
    scroll.setMaterial.AddListener([r = engine::Ref<engine::MeshRenderer>(&renderer)](
                                       const std::shared_ptr<engine::Material>& copy) {
        if (r) r->SetSharedMaterial(copy);
    });
    fx.floorDetail = scroll;
}

engine::ParticleSystem& CoinSparks(engine::Transform& parent) {
    engine::ParticleSystem& system = Burst(
        parent, "CoinSparks", BurstStyle{palette::kGold, kCoinSparks, 3, 0.3f, 1.8f, 0, true});
    system.main().startLifetime = engine::MinMaxCurve(1.4f, 1.8f);
    system.main().maxParticles = kCoinSparkBudget;
    return system;
}

EffectPool& Pool(engine::Transform& parent, const char* name, const char* prefab, int ready) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    auto& pool = go.AddComponent<EffectPool>();
    pool.prefab = engine::Prefab(prefab);
    std::vector<EffectPoolTimedObject*> made;
    for (int k = 0; k < ready; ++k) {
        if (EffectPoolTimedObject* item = pool.Activate()) made.push_back(item);
    }
    for (EffectPoolTimedObject* item : made)
        pool.Deactivate(*item, true);
    return pool;
}

}  // namespace

const char* FightShakeName(FightShake shake) {
    const auto i = static_cast<std::size_t>(shake);
    return i < std::size(kShakes) ? kShakes[i].name : "";
}

EffectPool* FightEffects::ShardsOf(std::string_view prefab) const {
    for (const auto& [name, pool] : shards) {
        if (name == prefab) return pool.get();
    }
    return nullptr;
}

FightEffects* FightEffects::Find() {
    return engine::FindObjectOfType<FightEffects>();
}

void RegisterFightEffects(engine::Runtime& runtime) {
    runtime.RegisterPrefab(kSpawnPortalPrefab, BuildSpawnPortal);
    for (const KindEffects& kind : kKinds)
        runtime.RegisterPrefab(kind.shards,
                               [&kind](engine::GameObject& r) { BuildShards(r, kind); });
    runtime.RegisterPrefab(kWarriorPrefab, [](engine::GameObject& r) {
        BuildWarrior(r);
        DecorateWarrior(r);
    });
    runtime.RegisterPrefab(kHordePrefab, [](engine::GameObject& r) {
        BuildHorde(r);
        DecorateEnemy(r);
    });
    runtime.RegisterPrefab(kRangedPrefab, [](engine::GameObject& r) {
        BuildRanged(r);
        DecorateEnemy(r);
    });
    runtime.RegisterPrefab(kTrollPrefab, [](engine::GameObject& r) {
        BuildTroll(r);
        DecorateEnemy(r);
    });
    runtime.RegisterPrefab(kSentinelPrefab, [](engine::GameObject& r) {
        BuildSentinel(r);
        DecorateEnemy(r);
    });
    runtime.RegisterPrefab(kCoinPrefab, [](engine::GameObject& r) {
        BuildCoin(r);
        DecorateCoin(r);
    });
}

FightEffects& BuildFightEffects(const ArenaRefs& arena) {
    engine::GameObject& go = engine::GameObject::Create("FightEffects");
    auto& fx = go.AddComponent<FightEffects>();

    // On the camera, after its rig: the shake goes on top of the framed shot.
    if (engine::Camera* camera = arena.camera.get()) {
        auto& shake = camera->gameObject().AddComponent<CameraShake>();
        auto& shakes = go.AddComponent<Quillmere::CameraShakeArray>();
        shakes.cameraShake = shake;
        std::vector<std::string> names;
        for (const ShakeTuning& t : kShakes) {
            CameraShake::ShakeData d;
            d.name = t.name;
            d.shakeAmount = t.amount;
            d.shakeDuration = t.duration;
            d.shakeSpeed = t.speed;
            d.smooth = t.smooth;
            d.wobbleX = t.wobbleX;
            d.wobbleY = t.wobbleY;
            shakes.array.push_back(d);
            names.emplace_back(t.name);
        }
        shakes.shake.RebuildFrom(names);
        fx.shakes = shakes;
    }

    engine::ParticleSystem& sparks = CoinSparks(go.transform());
    auto& starter = sparks.gameObject().AddComponent<Quillmere::ParticleStarter>();
    starter.system = sparks;
    starter.justPlay = false;
    starter.burstAmount = kCoinSparks;
    auto& seek = sparks.gameObject().AddComponent<Quillmere::ParticleSeek>();
    seek.system = sparks;
    seek.force = kCoinSparkPull;
    seek.dieDistance = kCoinSparkReach;
    fx.coinBurst = starter;
    fx.coinSeek = seek;

    fx.spawnPortals = Pool(go.transform(), "SpawnPortals", kSpawnPortalPrefab, kPortalsReady);
    for (const KindEffects& kind : kKinds)
        fx.shards.emplace_back(kind.prefab,
                               Pool(go.transform(), kind.shards, kind.shards, kShardsReady));

    if (engine::GameObject* root = arena.root.get()) BuildFloorBand(root->transform(), fx);
    return fx;
}

}  // namespace content
