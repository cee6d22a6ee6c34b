#include "content/Content.h"

#include "content/game/Coin.h"
#include "content/game/FightHud.h"
#include "content/game/Sentinel.h"
#include "content/game/Warrior.h"
#include "engine/core/Runtime.h"

namespace content {

void RegisterAll(engine::Runtime& runtime) {
    runtime.RegisterScene(kSplashScene, [](engine::Scene&) { BuildSplashScene(); });
    runtime.RegisterScene(kGameScene, [](engine::Scene&) { BuildMainGameScene(); });
    runtime.RegisterPrefab(kWarriorPrefab, BuildWarrior);
    runtime.RegisterPrefab(kSentinelPrefab, BuildSentinel);
    runtime.RegisterPrefab(kCoinPrefab, BuildCoin);
    runtime.RegisterPrefab(kEnemyHealthBarPrefab, BuildEnemyHealthBar);
    runtime.RegisterPrefab(kDamageNumberPrefab, BuildDamageNumber);
}

}  // namespace content
