#pragma once
// The waves of the game scene: the spawner with its spawn points, the three kinds' templates and
// the wave table, framed by the arena's camera group.
//
// The fixed waves bring in one kind at a time (the swarm, then the shooters, then the heavy) at
// level 0, the first power-up coming after the third. The random waves that follow are bigger and
// mix the kinds; their level rises by one every two waves.

#include <vector>

#include "src/enemies/EnemySpawner.h"

namespace content {

struct ArenaRefs;

// The fixed waves and the random recipes, in that order of the table.
std::vector<EnemySpawner::Wave> StartingWaves();
std::vector<EnemySpawner::Wave> RandomWaves();

EnemySpawner& BuildSpawner(const ArenaRefs& arena);

}  // namespace content
