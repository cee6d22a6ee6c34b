// The fight frame with the built-in player playing, headless: the wave benchmark's scene (the
// game scene's arena grown with the crowd, the HUD, the pooled health bars, N live enemies of the
// three kinds spawned through the spawner) with the bot reading the scene and swiping through the
// input path, and the run's tally observing it, as in `arena --headless`. The warrior has health
// to spare, so that the bot keeps playing; its swipes are real dodges and dashes.
//
// BM_BotFrame/N: whole frames, shots flying and damage numbers popping (new objects by design).
// BM_BotFrameSteady/N: the same crowd with nothing new made (the shooters charge for ever and the
// warrior is too tired to swing), the steady state that should allocate nothing.
//
// Each reports median_ms, p10_ms..p90_ms, allocs/frame, and swipes: how many the bot made over
// the measured frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/ArenaBot.h"
#include "app/RunTally.h"
#include "bench/AllocationCounter.h"
#include "bench/FightScene.h"
#include "content/Content.h"
#include "content/game/Arena.h"
#include "content/game/Fight.h"
#include "content/game/FightHud.h"
#include "content/game/Horde.h"
#include "content/game/Hud.h"
#include "content/game/Ranged.h"
#include "content/game/Troll.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/enemies/EnemySpawner.h"
#include "src/enemies/RangedEnemy.h"
#include "src/enemies/TrollEnemy.h"
#include "src/game/EffectController.h"
#include "src/game/GameController.h"
#include "src/game/GameplayController.h"
#include "src/game/UIController.h"
#include "src/player/PlayerController.h"
#include "src/tutorial/Tutorial.h"
#include "src/ui/UI_WorldSpace.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Clock = std::chrono::steady_clock;

// Floor per enemy: room to walk, as a real wave has.
constexpr float kFloorPerEnemy = 5.0f;
constexpr int kWarmUpSeconds = 4;

struct Wave {
    engine::Runtime rt;
    content::FightRefs refs;
    std::vector<BaseEnemy*> enemies;
    arena::ArenaBot* bot = nullptr;

    Wave(int n, bool makesObjects) {
        engine::Screen::SetResolution(720, 1280);
        engine::Random::InitState(7);
        content::RegisterAll(rt);
        content::ArenaLayout layout;
        const float area = std::max(layout.floorSize.x * layout.floorSize.y, n * kFloorPerEnemy);
        const float scale = std::sqrt(area / (layout.floorSize.x * layout.floorSize.y));
        layout.floorSize = layout.floorSize * scale;
        const content::ArenaRefs arena = content::BuildArena(layout);
        auto& gc = bench::BuildFightControllers(arena);
        // A tutorial that never ends holds the spawner's own waves back: the crowd is placed here.
        // Its last phase lets the warrior swing.
        auto& tutorial = engine::GameObject::Create("Tutorial").AddComponent<Tutorial>();
        tutorial.transitioning = false;
        tutorial.phase = 2;
        refs = content::BuildFight(arena);
        engine::NavMesh::Build();
        rt.Step();
        gc.Restart(false);

        PlayerController& w = *refs.warrior;
        w.maxHealth = 1e9f;
        w.SetHealth(w.maxHealth);
        w.autoAttack.staminaCost = makesObjects ? 0 : w.maxStamina * 2;
        const Vector2 half = layout.halfExtents() - Vector2(1.5f, 1.5f);
        engine::GameObject& place = engine::GameObject::Create("place");
        for (int k = 0; k < n; ++k) {
            const char* kind = k % 11 < 6   ? content::kHordePrefab
                               : k % 11 < 9 ? content::kRangedPrefab
                                            : content::kTrollPrefab;
            Vector3 at(engine::Random::Range(-half.x, half.x), 0,
                       engine::Random::Range(-half.y, half.y));
            if (at.magnitude() < 3) at = at.normalized() * 3 + Vector3(0.1f, 0, 3);
            place.transform().SetPosition(at);
            BaseEnemy* e = refs.spawner->SpawnEnemy(engine::Prefab(kind), place.transform(), 0);
            if (!e) continue;
            e->maxHealth = 1e9f;
            if (auto* trollRange = dynamic_cast<TrollEnemy*>(e)) {
                trollRange->horizontalFieldSize = {-half.x, half.x};
                trollRange->verticalFieldSize = {-half.y, half.y};
            }
            // A shooter that never finishes its charge glows and grows its line for ever.
            if (auto* shooter = dynamic_cast<RangedEnemy*>(e); shooter && !makesObjects)
                shooter->chargeTime = 1e9f;
            enemies.push_back(e);
        }
        // The crowd is placed; the bot plays the fight, not the tutorial (the spawner's first wave
        // joins the crowd).
        tutorial.isDone = true;
        engine::GameObject::Create("RunTally").AddComponent<arena::RunTally>();
        bot = &engine::GameObject::Create("ArenaBot").AddComponent<arena::ArenaBot>();
        bot->skill = 2;
        bot->seed = 7;
        rt.StepSeconds(kWarmUpSeconds);
    }
};

double Percentile(std::vector<double>& sorted, double p) {
    const std::size_t k = std::min(
        sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())));
    return sorted[k];
}

void Run(benchmark::State& state, bool makesObjects) {
    const int n = static_cast<int>(state.range(0));
    Wave wave(n, makesObjects);
    std::vector<double> frames;
    frames.reserve(1 << 16);
    long long allocations = 0;
    const int swipes = wave.bot->swipesMade;
    for (auto _ : state) {
        const long long before = bench::allocations.load();
        const auto t0 = Clock::now();
        wave.rt.Step();
        const auto t1 = Clock::now();
        allocations += bench::allocations.load() - before;
        if (frames.size() < frames.capacity())
            frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(frames.begin(), frames.end());
    const double median = Percentile(frames, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p10_ms"] = Percentile(frames, 0.1);
    state.counters["p90_ms"] = Percentile(frames, 0.9);
    state.counters["allocs/frame"] = static_cast<double>(allocations) /
                                     static_cast<double>(std::max<std::size_t>(1, frames.size()));
    state.counters["swipes"] = wave.bot->swipesMade - swipes;
}

void BM_BotFrame(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_BotFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BotFrameSteady(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_BotFrameSteady)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
