#include "content/game/Waves.h"

#include <algorithm>

#include "content/game/Arena.h"
#include "content/game/Horde.h"
#include "content/game/Ranged.h"
#include "content/game/Troll.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace content {
namespace {

using Quillmere::MinMaxInt;

// Exactly n of a kind (a range's maximum is left out of its draws, except when it equals the
// minimum).
MinMaxInt Exactly(int n) {
    return {n, n};
}
// From `low` to `high`, both included.
MinMaxInt Between(int low, int high) {
    return {low, high + 1};
}

// --- Tuning ---

// Points nearer the warrior than a dash are not used: nothing appears within reach of it.
constexpr float kMinDistFromPlayer = 4.5f;
// Two random waves a level: the climb is felt without outrunning the upgrades.
constexpr int kWavesPerEnemyLevel = 2;
constexpr float kDelayBeforePowerUp = 0.8f;
// A breath between waves: long enough to collect the coins, short enough to keep the pressure.
constexpr float kDelayAfterWave = 1.5f;

}  // namespace

std::vector<EnemySpawner::Wave> StartingWaves() {
    return {
        // The swarm alone, then joined by the first shooter, then the shooters in earnest.
        {Exactly(3), Exactly(0), Exactly(0)},
        {Exactly(4), Exactly(1), Exactly(0)},
        {Exactly(3), Exactly(2), Exactly(0)},
        // The heavy, with a little cover, then everything together.
        {Exactly(2), Exactly(0), Exactly(1)},
        {Exactly(4), Exactly(2), Exactly(1)},
    };
}

std::vector<EnemySpawner::Wave> RandomWaves() {
    // Bigger than the fixed waves (six to nine enemies); never more than the arena's spawn points
    // can hold with the few near the warrior left out.
    return {
        {Between(6, 8), Exactly(0), Exactly(0)},  // a swarm
        {Between(3, 4), Exactly(2), Exactly(0)},  // skirmishers
        {Exactly(2), Between(3, 4), Exactly(0)},  // a firing line
        {Between(3, 4), Exactly(0), Exactly(1)},  // a heavy and its pack
        {Exactly(0), Between(2, 3), Exactly(1)},  // a heavy with fire support
        {Between(2, 3), Exactly(0), Exactly(2)},  // two heavies
        {Between(3, 4), Exactly(2), Exactly(1)},  // all of them
    };
}

EnemySpawner& BuildSpawner(const ArenaRefs& arena) {
    // Where enemies stand when no spawn point may be used: at the far end of the spawn ring,
    // facing down the arena.
    engine::GameObject& go = engine::GameObject::Create("EnemySpawner");
    float farEnd = 0;
    for (const auto& point : arena.spawnPoints) {
        if (point) farEnd = std::max(farEnd, point->position().z);
    }
    go.transform().SetPositionAndRotation({0, 0, farEnd},
                                          engine::Quaternion::LookRotation({0, 0, -1}));
    auto& spawner = go.AddComponent<EnemySpawner>();
    spawner.targetGroup = arena.targetGroup;
    spawner.spawnPoints = arena.spawnPoints;
    spawner.horde = engine::Prefab(kHordePrefab);
    spawner.ranged = engine::Prefab(kRangedPrefab);
    spawner.troll = engine::Prefab(kTrollPrefab);
    spawner.startingWaves = StartingWaves();
    spawner.randomWaves = RandomWaves();
    spawner.minDistFromPlayer = kMinDistFromPlayer;
    spawner.wavesPerEnemyLevel = kWavesPerEnemyLevel;
    spawner.delayBeforePowerUp = kDelayBeforePowerUp;
    spawner.delayAfterWave = kDelayAfterWave;
    return spawner;
}

}  // namespace content
