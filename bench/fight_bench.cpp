// The fight's per-frame cost, headless, in the arena of the game scene with the game controller,
// the HUD (health bar, stamina gauge, red border) and the world-space layer with one pooled health
// bar per enemy.
//
// BM_FightFrame/N: a whole frame (physics, every behaviour, animation, HUD, the null renderer
// gathering the picture) with N demo enemies spread over the floor, the warrior standing
// among them in its auto-attack: it finds the closest enemy in its detect range and turns to it,
// every bar is placed over its enemy and the gauge follows the warrior. The warrior is kept too
// tired to swing (so its ring stays hidden), so that no blow lands: a blow makes a new damage
// number, which is a new object by design. allocs/frame should be 0; per_frame is the frame's
// time.
// BM_FightFrameSwinging/N: the same with swings landing on what stands in reach, for comparison;
// its allocations are the damage numbers' and the swings' effects.
// BM_FightFrameNoEffects/N: BM_FightFrame without the fight's effects (the plain prefabs, no
// camera shake array, gold sparks, pools or floor band): what the effects cost a frame when
// nothing plays is the difference between the two.
// BM_FightFrameEffectsPlaying/N: BM_FightFrame with hits' effects playing all the time, as a busy
// fight has them: every frame one enemy's hit bundle (its flash, punch, sparks and sound), every
// quarter second the warrior's (its flash, the camera shake of a blow), every third of a second a
// kill's gold sparks homing in on the warrior. allocs/frame should be 0 here too.
//
// BM_AutoAimQuery/N: one aim query of the dash with N enemies within its reach, the warrior in the
// middle of them. The query reads at most 20 colliders into the buffer it carries.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "content/game/Arena.h"
#include "content/game/Coin.h"
#include "content/game/Fight.h"
#include "content/game/FightEffects.h"
#include "content/game/FightHud.h"
#include "content/game/Hud.h"
#include "content/game/Sentinel.h"
#include "content/game/Warrior.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/effects/ParticleStarter.h"
#include "src/enemies/EnemySpawner.h"
#include "src/enemies/SentinelEnemy.h"
#include "src/game/EffectController.h"
#include "src/game/GameController.h"
#include "src/game/GameplayController.h"
#include "src/game/UIController.h"
#include "src/player/PlayerController.h"
#include "src/ui/UI_WorldSpace.h"

namespace {

using engine::Vector3;

// Evenly over the floor (14 × 20 inside the walls), off the warrior's own spot.
std::vector<Vector3> Crowd(int n) {
    std::vector<Vector3> posts;
    const int columns = static_cast<int>(std::ceil(std::sqrt(n * 14.0 / 20.0)));
    const int rows = (n + columns - 1) / columns;
    for (int k = 0; k < n; ++k) {
        const float x =
            -6.3f + 12.6f * (static_cast<float>(k % columns) + 0.5f) / static_cast<float>(columns);
        const float z =
            -9.3f + 18.6f * (static_cast<float>(k / columns) + 0.5f) / static_cast<float>(rows);
        posts.emplace_back(x, 0, std::fabs(x) + std::fabs(z) < 0.8f ? z + 1.2f : z);
    }
    return posts;
}

// Demo enemies at `posts`, facing the middle; the game scene's own spawner is taken out first, so
// that only these fight.
std::vector<SentinelEnemy*> PlaceSentinels(content::FightRefs& refs,
                                           const std::vector<Vector3>& posts) {
    if (refs.spawner) engine::Object::DestroyImmediate(refs.spawner->gameObject());
    std::vector<SentinelEnemy*> placed;
    for (const Vector3& post : posts) {
        const Vector3 towards(-post.x, 0, -post.z);
        engine::GameObject* go = engine::Object::Instantiate(
            engine::Prefab(content::kSentinelPrefab), post,
            towards.sqrMagnitude() > 0 ? engine::Quaternion::LookRotation(towards)
                                       : engine::Quaternion::identity);
        if (go) placed.push_back(go->GetComponent<SentinelEnemy>());
    }
    return placed;
}

// The game scene's fight, built without the framework's boot: the controller's run is started by
// hand, the way its own start would once the framework is up.
struct Fight {
    engine::Runtime rt;
    content::FightRefs refs;
    std::vector<SentinelEnemy*> enemies;

    // A warrior that `swings` lands blows from the start; otherwise it stays too tired to swing,
    // so that no damage number (a new object by design) is made or removed while it is measured.
    // Without `effects`, the plain prefabs fight in a scene without the fight's effects.
    Fight(int count, bool swings, bool effects = true) {
        engine::Screen::SetResolution(720, 1280);
        content::RegisterAll(rt);
        if (!effects) {
            rt.RegisterPrefab(content::kWarriorPrefab, content::BuildWarrior);
            rt.RegisterPrefab(content::kSentinelPrefab, content::BuildSentinel);
            rt.RegisterPrefab(content::kCoinPrefab, content::BuildCoin);
        }
        const content::ArenaRefs arena = content::BuildArena();
        auto& gc =
            engine::GameObject::Create("GameController").AddComponent<Quillmere::GameController>();
        Quillmere::UIController& hud = content::BuildHud();
        content::BuildFightHud(hud);
        gc.uiController = &hud;
        gc.gameplay =
            &engine::GameObject::Create("Gameplay").AddComponent<Quillmere::GameplayController>();
        gc.effects =
            &engine::GameObject::Create("Effects").AddComponent<Quillmere::EffectController>();
        engine::GameObject& world = engine::GameObject::Create("WorldSpaceUI");
        world.SetLayer(engine::LayerMask::NameToLayer("UI"));
        world.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
        auto& canvas = world.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::RenderMode::WorldSpace);
        canvas.SetWorldCamera(arena.camera.get());
        auto& worldSpace = world.AddComponent<UI_WorldSpace>();
        content::BuildWorldBars(worldSpace);
        gc.worldSpace = &worldSpace;
        rt.Step();
        gc.Restart(false);

        content::FightLayout layout;
        layout.effects = effects;
        refs = content::BuildFight(arena, layout);
        if (!swings) refs.warrior->autoAttack.staminaCost = refs.warrior->maxStamina * 2;
        enemies = PlaceSentinels(refs, Crowd(count));
        for (SentinelEnemy* e : enemies) {
            e->attackReach = -1;
            e->maxHealth = 1e9f;
        }
        rt.StepSeconds(3);
    }
    PlayerController& warrior() { return *refs.warrior; }
};

void Report(benchmark::State& state, long long allocationsInLoop) {
    const double iterations =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationsInLoop) / iterations);
    state.counters["per_frame"] =
        benchmark::Counter(iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FightFrame(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)), false);
    PlayerController& w = fight.warrior();
    if (w.state != PlayerController::StateType::AutoAttack)
        state.SkipWithError("the warrior is not fighting");
    const long long before = bench::allocations.load();
    for (auto _ : state)
        fight.rt.Step();
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_FightFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FightFrameSwinging(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)), true);
    fight.warrior().autoAttack.staminaCost = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state)
        fight.rt.Step();
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_FightFrameSwinging)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FightFrameNoEffects(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)), false, false);
    if (fight.warrior().state != PlayerController::StateType::AutoAttack)
        state.SkipWithError("the warrior is not fighting");
    const long long before = bench::allocations.load();
    for (auto _ : state)
        fight.rt.Step();
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_FightFrameNoEffects)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FightFrameEffectsPlaying(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)), false);
    PlayerController& w = fight.warrior();
    content::FightEffects* fx = content::FightEffects::Find();
    if (!fx || fight.enemies.empty()) state.SkipWithError("no effects to play");
    const std::size_t n = fight.enemies.size();
    // One round first, so that every flash has its list of materials to give back and every
    // system its particles.
    for (std::size_t k = 0; k < n; ++k) {
        fight.enemies[k]->hitFeedbacks->PlayFeedbacks();
        if (k % 15 == 0) w.hitFeedbacks->PlayFeedbacks();
        if (k % 20 == 0) fx->coinBurst->Burst(fight.enemies[k]->BodyPosition());
        fight.rt.Step();
    }
    long long frame = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        SentinelEnemy& struck = *fight.enemies[static_cast<std::size_t>(frame) % n];
        struck.hitFeedbacks->PlayFeedbacks();
        if (frame % 15 == 0) w.hitFeedbacks->PlayFeedbacks();
        if (frame % 20 == 0) fx->coinBurst->Burst(struck.BodyPosition() + Vector3(0, 1.2f, 0));
        fight.rt.Step();
        ++frame;
    }
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_FightFrameEffectsPlaying)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_AutoAimQuery(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Runtime rt;
    content::RegisterAll(rt);
    const content::ArenaRefs arena = content::BuildArena();
    std::vector<Vector3> posts;
    // A disc of enemies 1.5 to 5.5 units round the warrior, all within the dash's reach of 6.
    for (int k = 0; k < n; ++k) {
        const float angle = 2.399963f * static_cast<float>(k);
        const float r =
            1.5f + 4.0f * std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(n));
        posts.emplace_back(r * std::cos(angle), 0, r * std::sin(angle));
    }
    content::FightRefs refs = content::BuildFight(arena);
    PlaceSentinels(refs, posts);
    rt.StepSeconds(2.5);
    PlayerController& w = *refs.warrior;
    AutoAim& aim = w.dashAttack.autoAim;
    const float reach = w.dashAttack.movementDistance + w.dashAttack.dashAttackExtraRange;
    const Vector3 from = w.body->position();
    const Vector3 swipes[4] = {Vector3::forward, Vector3::right, Vector3::back, Vector3::left};
    int found = 0, k = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Vector3 dir;
        found += aim.ShouldAutoAim(from, reach, swipes[k++ & 3], dir);
        benchmark::DoNotOptimize(dir);
    }
    const double iterations =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs/query"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / iterations);
    state.counters["found"] = benchmark::Counter(found / iterations);
}
BENCHMARK(BM_AutoAimQuery)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
