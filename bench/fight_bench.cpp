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

#include "bench/AllocationCounter.h"
#include "bench/FightScene.h"
#include "content/Content.h"
#include "content/game/Arena.h"
#include "content/game/Fight.h"
#include "content/game/FightEffects.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "src/effects/ParticleStarter.h"
#include "src/player/PlayerController.h"

namespace {

using engine::Vector3;

// The headless fight at the phone's size.
struct Fight : bench::FightScene {
    Fight(int enemies, bool swings, bool effects = true) {
        engine::Screen::SetResolution(720, 1280);
        Build(enemies, swings, false, effects);
    }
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
        BaseEnemy& struck = *fight.enemies[static_cast<std::size_t>(frame) % n];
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
    bench::PlaceSentinels(refs, posts);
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
