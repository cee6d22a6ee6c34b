#pragma once
// The fight's waves. Once the tutorial is done (or when the game has no tutorial) the spawner
// sends one wave at a time: the fixed recipes of startingWaves in order at level 0, then recipes
// drawn at random from randomWaves for ever, their level rising with the waves beyond the fixed
// list. A wave puts all of its enemies at once on distinct spawn points away from the warrior;
// the next wave comes only when every enemy is dead, after a power-up offer every few waves.
//
// In this file, in order: the recipe, the fields, the operations the tutorial and tests use, and
// the routine's steps.
//
// Bad set-ups have defined outcomes, each logged: too few usable spawn points stack the extra
// enemies at the spawner's own place ("Spawn points blocked", once per such enemy); a recipe kind
// without a template is left out of its wave; an empty random list ends the waves after the
// fixed ones; a template that is not an enemy is not spawned. An enemy removed without dying
// (its object destroyed from outside) stops counting as alive, so a wave can always be cleared.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/util/MinMaxInt.h"

namespace engine {
class CameraTargetGroup;
class Transform;
}  // namespace engine

class BaseEnemy;
class PlayerController;
class PowerUp;

class EnemySpawner : public engine::Behaviour {
public:
    // How many enemies of each kind a wave drawn from this recipe brings (the maximum excluded).
    struct Wave {
        Quillmere::MinMaxInt horde;
        Quillmere::MinMaxInt ranged;
        Quillmere::MinMaxInt troll;
    };

    // The single spawner, set when it is created.
    static EnemySpawner* i;

    // The camera rig frames every member: each live enemy is one.
    engine::Ref<engine::CameraTargetGroup> targetGroup;
    // Waves between power-up offers, before the power-up-frequency upgrade shortens it.
    int wavesPerPowerUp = 3;
    // Waves beyond the fixed list per enemy level.
    int wavesPerEnemyLevel = 1;
    float delayBeforePowerUp = 0.5f;
    float delayAfterWave = 1;
    // Spawn points this near the warrior, or nearer, are not used.
    float minDistFromPlayer = 2;
    engine::Prefab horde;
    engine::Prefab ranged;
    engine::Prefab troll;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::vector<Wave> startingWaves;
    std::vector<Wave> randomWaves;

private:
    int waveCount = 0;
    int aliveEnemies = 0;

public:
    // One enemy from `enemyTemplate` where `pos` stands and as it faces, at `level`, counted as
    // alive from now until its death. The enemy, or null (logged) when the template makes none.
    BaseEnemy* SpawnEnemy(const engine::Prefab& enemyTemplate, const engine::Transform& pos,
                          int level);
    bool HasAliveEnemies();
    // Waves sent so far: the current wave's number.
    int WaveCount() const { return waveCount; }
    int AliveEnemies() const { return aliveEnemies; }
    // 0 through the fixed waves; beyond them the waves past the list per wavesPerEnemyLevel,
    // rounded half to even.
    int GetEnemyLevel() const;
    // The power-ups offered to `warrior` now: the heal first (and one other) below its health
    // threshold, otherwise two drawn at random from those still allowed.
    static std::vector<PowerUp*> BuildOffer(PlayerController& warrior);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SpawnRoutine();
    void Spawn(const Wave& wave);
    // Waits for the wave to be cleared, makes the power-up offer when one is due, then pauses.
    engine::Routine WaveClear();
    void SpawnKind(const engine::Prefab& enemyTemplate, int count, const char* kind, int level);
    const engine::Transform& NextSpawnPoint();
    void OnEnemyDied(engine::Transform& enemy);
    // Forgets enemies whose objects are gone without a death.
    void DropVanished();

    // The wave's unused points, reused from wave to wave.
    std::vector<engine::Transform*> points_;
    std::vector<engine::Ref<BaseEnemy>> alive_;
};
