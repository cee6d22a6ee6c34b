#include "content/game/Fight.h"

#include "content/game/Arena.h"
#include "content/game/EnemyKit.h"
#include "content/game/FightEffects.h"
#include "content/game/Warrior.h"
#include "content/game/Waves.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "src/enemies/EnemySpawner.h"
#include "src/player/PlayerController.h"

namespace content {

void SetFightLayers() {
    const int player = engine::LayerMask::NameToLayer("Player");
    const int enemy = engine::LayerMask::NameToLayer("Enemy");
    const int coin = engine::LayerMask::NameToLayer("Coin");
    const int world = engine::LayerMask::NameToLayer("World");
    const int attack = engine::LayerMask::NameToLayer(fight::kAttackLayer);
    engine::Physics::IgnoreLayerCollision(coin, player);
    engine::Physics::IgnoreLayerCollision(coin, enemy);
    engine::Physics::IgnoreLayerCollision(coin, coin);
    engine::Physics::IgnoreLayerCollision(player, world);
    // Strike zones overlap the crowd they stand in at every step; left to meet it, each would
    // cost a contact test per neighbour for nothing.
    for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer) {
        if (layer != player && layer != world) engine::Physics::IgnoreLayerCollision(attack, layer);
    }
}

FightRefs BuildFight(const ArenaRefs& arena, const FightLayout& layout) {
    SetFightLayers();
    // First: the prefabs find the scene's effects as they are built.
    if (layout.effects) BuildFightEffects(arena);
    FightRefs refs;
    // Facing up the arena, the way a swipe up the screen points.
    engine::GameObject* warrior = engine::Object::Instantiate(
        engine::Prefab(kWarriorPrefab), layout.warriorStart, engine::Quaternion::identity);
    if (warrior) refs.warrior = warrior->GetComponent<PlayerController>();
    refs.spawner = BuildSpawner(arena);
    return refs;
}

}  // namespace content
