#include "content/game/Fight.h"

#include "content/game/Sentinel.h"
#include "content/game/Warrior.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "src/enemies/SentinelEnemy.h"
#include "src/player/PlayerController.h"

namespace content {

void SetFightLayers() {
    const int player = engine::LayerMask::NameToLayer("Player");
    const int enemy = engine::LayerMask::NameToLayer("Enemy");
    const int coin = engine::LayerMask::NameToLayer("Coin");
    const int world = engine::LayerMask::NameToLayer("World");
    engine::Physics::IgnoreLayerCollision(coin, player);
    engine::Physics::IgnoreLayerCollision(coin, enemy);
    engine::Physics::IgnoreLayerCollision(coin, coin);
    engine::Physics::IgnoreLayerCollision(player, world);
}

FightRefs BuildFight(const FightLayout& layout) {
    SetFightLayers();
    FightRefs refs;
    // Facing up the arena, the way a swipe up the screen points.
    engine::GameObject* warrior = engine::Object::Instantiate(
        engine::Prefab(kWarriorPrefab), layout.warriorStart, engine::Quaternion::identity);
    if (warrior) refs.warrior = warrior->GetComponent<PlayerController>();
    for (const engine::Vector3& post : layout.sentinelPosts) {
        engine::Vector3 towards = layout.warriorStart - post;
        towards.y = 0;
        engine::GameObject* sentinel = engine::Object::Instantiate(
            engine::Prefab(kSentinelPrefab), post, engine::Quaternion::LookRotation(towards));
        if (sentinel) refs.sentinels.emplace_back(sentinel->GetComponent<SentinelEnemy>());
    }
    return refs;
}

}  // namespace content
