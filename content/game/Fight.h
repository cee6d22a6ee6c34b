#pragma once
// The fight in the game scene: the warrior in the middle of the arena, the spawner that sends
// the waves at it, and the physics layers the fight's bodies meet on.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class EnemySpawner;
class PlayerController;

namespace content {

struct ArenaRefs;

struct FightLayout {
    engine::Vector3 warriorStart = engine::Vector3::zero;
    // The scene's side of the fight's effects (shakes, gold sparks, shards, portals, the floor's
    // band); off, the prefabs keep only what needs nothing of the scene.
    bool effects = true;
};

struct FightRefs {
    engine::Ref<PlayerController> warrior;
    engine::Ref<EnemySpawner> spawner;
};

// Coins fall on the floor and fly through everything else; the warrior's zones see only what
// can be fought, not the walls; what hurts the warrior (strike and slam zones, shots) meets only
// the warrior and the walls.
void SetFightLayers();

FightRefs BuildFight(const ArenaRefs& arena, const FightLayout& layout = {});

}  // namespace content
