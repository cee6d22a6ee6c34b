/*
 * Registers the game's scenes and prefabs with a runtime, each as a name paired with the function
 * that builds it. The scene table is the one source for both RegisterAll and SceneNames, so the
 * names offered to a caller match the registered scenes in content and order. Adding a scene takes
 * one new row there; a prefab needs its own call.
 */
#include "content/Content.h"

#include <array>

#include "content/game/Bolt.h"
#include "content/game/Coin.h"
#include "content/game/FightEffects.h"
#include "content/game/FightHud.h"
#include "content/game/Horde.h"
#include "content/game/Ranged.h"
#include "content/game/Sentinel.h"
#include "content/game/TrainingDummy.h"
#include "content/game/Troll.h"
#include "content/game/Warrior.h"
#include "engine/core/Runtime.h"

namespace content {
namespace {

struct SceneEntry {
    const char* name;
    void (*build)();
};

constexpr SceneEntry kScenes[] = {
    {kSplashScene, BuildSplashScene},
    {kGameScene, BuildMainGameScene},
};

// Computed at compile time, so SceneNames can return a span over it at any moment and the span
// stays valid for the whole run.
constexpr auto kSceneNames = [] {
    std::array<const char*, std::size(kScenes)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kScenes[i].name;
    return names;
}();

}  // namespace

void RegisterAll(engine::Runtime& runtime) {
    // The lambda copies the function pointer and drops the Scene argument, as the builders take
    // none.
    for (const SceneEntry& scene : kScenes)
        runtime.RegisterScene(scene.name, [build = scene.build](engine::Scene&) { build(); });
    runtime.RegisterPrefab(kWarriorPrefab, BuildWarrior);
    // The standing demo enemy is no longer in the game scene; tests and benchmarks still place it.
    runtime.RegisterPrefab(kSentinelPrefab, BuildSentinel);
    runtime.RegisterPrefab(kHordePrefab, BuildHorde);
    runtime.RegisterPrefab(kRangedPrefab, BuildRanged);
    runtime.RegisterPrefab(kTrollPrefab, BuildTroll);
    runtime.RegisterPrefab(kTrainingDummyPrefab, BuildTrainingDummy);
    runtime.RegisterPrefab(kBoltPrefab, BuildBolt);
    runtime.RegisterPrefab(kCoinPrefab, BuildCoin);
    runtime.RegisterPrefab(kEnemyHealthBarPrefab, BuildEnemyHealthBar);
    runtime.RegisterPrefab(kDamageNumberPrefab, BuildDamageNumber);
    // Last: the fight's prefabs again, with their effects.
    RegisterFightEffects(runtime);
}

std::span<const char* const> SceneNames() {
    return kSceneNames;
}

}  // namespace content
