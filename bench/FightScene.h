#pragma once
// The game scene's fight for benchmarks, built without the framework's boot: the arena, the game
// controller with the HUD, the world-space layer with the enemy health bars and the damage
// numbers, the warrior and enemies spread over the floor. The controller's run is started by
// hand, the way its own start would once the framework is up.
//
// Build it after anything the runtime should draw with (a window's platform and GL backend).

#include <cmath>
#include <vector>

#include "content/Content.h"
#include "content/game/Arena.h"
#include "content/game/Coin.h"
#include "content/game/Fight.h"
#include "content/game/FightHud.h"
#include "content/game/Horde.h"
#include "content/game/Hud.h"
#include "content/game/Ranged.h"
#include "content/game/Sentinel.h"
#include "content/game/Troll.h"
#include "content/game/Warrior.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/enemies/BaseEnemy.h"
#include "src/enemies/EnemySpawner.h"
#include "src/enemies/SentinelEnemy.h"
#include "src/game/EffectController.h"
#include "src/game/GameController.h"
#include "src/game/GameplayController.h"
#include "src/game/UIController.h"
#include "src/player/PlayerController.h"
#include "src/ui/UI_WorldSpace.h"

namespace bench {

// Evenly over the floor (14 × 20 inside the walls), off the warrior's own spot.
inline std::vector<engine::Vector3> Crowd(int n) {
    std::vector<engine::Vector3> posts;
    const int columns = static_cast<int>(std::ceil(std::sqrt(n * 14.0 / 20.0)));
    const int rows = (n + columns - 1) / columns;
    for (int k = 0; k < n; ++k) {
        const float x =
            -6.3f + 12.6f * (static_cast<float>(k % columns) + 0.5f) / static_cast<float>(columns);
        const float z =
            -9.3f + 18.6f * (static_cast<float>(k / columns) + 0.5f) / static_cast<float>(rows);
        posts.emplace_back(x, 0, std::fabs(x) + std::fabs(z) < 0.8f ? z + 1.2f : z);
    }
    return posts;
}

// Enemies made from `prefabs` in turn at `posts`, facing the middle; the game scene's own spawner
// is taken out first, so that only these fight.
inline std::vector<BaseEnemy*> PlaceEnemies(content::FightRefs& refs,
                                            const std::vector<engine::Vector3>& posts,
                                            const std::vector<const char*>& prefabs) {
    if (refs.spawner) engine::Object::DestroyImmediate(refs.spawner->gameObject());
    std::vector<BaseEnemy*> placed;
    for (std::size_t k = 0; k < posts.size(); ++k) {
        const engine::Vector3& post = posts[k];
        const engine::Vector3 towards(-post.x, 0, -post.z);
        engine::GameObject* go = engine::Object::Instantiate(
            engine::Prefab(prefabs[k % prefabs.size()]), post,
            towards.sqrMagnitude() > 0 ? engine::Quaternion::LookRotation(towards)
                                       : engine::Quaternion::identity);
        if (go) placed.push_back(go->GetComponent<BaseEnemy>());
    }
    return placed;
}

// Demo enemies at `posts`.
inline std::vector<SentinelEnemy*> PlaceSentinels(content::FightRefs& refs,
                                                  const std::vector<engine::Vector3>& posts) {
    std::vector<SentinelEnemy*> placed;
    for (BaseEnemy* e : PlaceEnemies(refs, posts, {content::kSentinelPrefab}))
        placed.push_back(dynamic_cast<SentinelEnemy*>(e));
    return placed;
}

// The game controller with the HUD, the gameplay and effect controllers, and the world-space
// layer with the enemy health bars and damage numbers, seen by the arena's camera.
inline Quillmere::GameController& BuildFightControllers(const content::ArenaRefs& arena) {
    auto& gc =
        engine::GameObject::Create("GameController").AddComponent<Quillmere::GameController>();
    Quillmere::UIController& hud = content::BuildHud();
    content::BuildFightHud(hud);
    gc.uiController = &hud;
    gc.gameplay =
        &engine::GameObject::Create("Gameplay").AddComponent<Quillmere::GameplayController>();
    gc.effects = &engine::GameObject::Create("Effects").AddComponent<Quillmere::EffectController>();
    engine::GameObject& world = engine::GameObject::Create("WorldSpaceUI");
    world.SetLayer(engine::LayerMask::NameToLayer("UI"));
    world.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
    auto& canvas = world.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    canvas.SetWorldCamera(arena.camera.get());
    auto& worldSpace = world.AddComponent<UI_WorldSpace>();
    content::BuildWorldBars(worldSpace);
    gc.worldSpace = &worldSpace;
    return gc;
}

struct FightScene {
    engine::Runtime rt;
    content::FightRefs refs;
    std::vector<BaseEnemy*> enemies;

    // A warrior that `swings` lands blows from the start, and every blow makes a damage number;
    // otherwise it stays too tired to swing, so that no damage number (a new object by design)
    // is made or removed while it is measured. The demo kind stands still and never strikes;
    // the wave's three `kinds` (the swarm, the shooter and the heavy in turn) chase and attack
    // a warrior that cannot die. No enemy falls either way, so a measured stretch sees one fight.
    // Without `effects`, the plain prefabs fight in a scene without the fight's effects.
    void Build(int count, bool swings, bool kinds = false, bool effects = true) {
        content::RegisterAll(rt);
        if (!effects) {
            rt.RegisterPrefab(content::kWarriorPrefab, content::BuildWarrior);
            rt.RegisterPrefab(content::kSentinelPrefab, content::BuildSentinel);
            rt.RegisterPrefab(content::kCoinPrefab, content::BuildCoin);
        }
        const content::ArenaRefs arena = content::BuildArena();
        auto& gc = BuildFightControllers(arena);
        rt.Step();
        gc.Restart(false);

        content::FightLayout layout;
        layout.effects = effects;
        refs = content::BuildFight(arena, layout);
        refs.warrior->autoAttack.staminaCost = swings ? 0 : refs.warrior->maxStamina * 2;
        if (kinds) {
            refs.warrior->maxHealth = 1e9f;
            enemies = PlaceEnemies(
                refs, Crowd(count),
                {content::kHordePrefab, content::kRangedPrefab, content::kTrollPrefab});
        } else {
            for (SentinelEnemy* e : PlaceSentinels(refs, Crowd(count))) {
                if (!e) continue;
                e->attackReach = -1;
                enemies.push_back(e);
            }
        }
        for (BaseEnemy* e : enemies)
            if (e) e->maxHealth = 1e9f;
        rt.StepSeconds(3);
    }
    PlayerController& warrior() { return *refs.warrior; }
};

}  // namespace bench
