#pragma once
// The fight in the game scene: the warrior in the middle of the arena and a few demo enemies
// round it, and the physics layers the fight's bodies meet on.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class PlayerController;
class SentinelEnemy;

namespace content {

struct FightLayout {
    engine::Vector3 warriorStart = engine::Vector3::zero;
    // Ground points, inside the arena and clear of the pillars: two a dash away in front, two to
    // the sides and one behind, so that every action has a target from the first frame.
    std::vector<engine::Vector3> sentinelPosts{
        {-1.6f, 0, 5.2f}, {1.6f, 0, 5.2f}, {-5.0f, 0, 0.5f}, {5.0f, 0, 0.5f}, {0, 0, -5.5f}};
};

struct FightRefs {
    engine::Ref<PlayerController> warrior;
    std::vector<engine::Ref<SentinelEnemy>> sentinels;
};

// Coins fall on the floor and fly through everything else; the warrior's zones see only what
// can be fought, not the walls.
void SetFightLayers();

FightRefs BuildFight(const FightLayout& layout = {});

}  // namespace content
