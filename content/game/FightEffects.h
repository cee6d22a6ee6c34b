#pragma once
// The fight's effects: what a player feels of every hit, kill and spawn, wired onto the scene and
// onto the prefabs the game scene fights with.
//
// In the scene (BuildFightEffects, before the warrior comes in): the camera's shakes picked by
// strength, one gold burst for every kill whose sparks home in on the warrior, the pools of spawn
// portals and of each kind's shards, and a slowly scrolling band on the middle of the floor.
// On the prefabs (RegisterFightEffects registers them over the plain builders): the hit flicker of
// the warrior and of every enemy, the strength of each bundle's camera shake, the kill's gold and
// shards, the spawn portal, the warrior's heal glow and the coins' spin.
//
// Everything is made when the scene or a prefab is built, and the pools are filled then: a fight
// frame only plays what is there. Without the scene's effects (a prefab placed in a bare scene)
// the prefabs keep what needs nothing of the scene: the flicker, the glow and the spin.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace Quillmere {
class AnimatedTextureOffset;
class CameraShakeArray;
class ParticleSeek;
class ParticleStarter;
}  // namespace Quillmere

class EffectPool;

namespace content {

struct ArenaRefs;

// The fight's camera shakes, weakest first: each one's index in the scene's CameraShakeArray.
enum class FightShake { Tremor, LightHit, Dash, Kill, Hurt, Slam, Death, Count };
// The shake's name in the array ("Tremor", "LightHit", ...).
const char* FightShakeName(FightShake shake);

inline constexpr const char* kSpawnPortalPrefab = "SpawnPortal";

class FightEffects : public engine::Component {
public:
    engine::Ref<Quillmere::CameraShakeArray> shakes;
    // The kill's gold sparks, and what pulls them to the warrior.
    engine::Ref<Quillmere::ParticleStarter> coinBurst;
    engine::Ref<Quillmere::ParticleSeek> coinSeek;
    engine::Ref<EffectPool> spawnPortals;
    // One pool of shards per kind, in the kind's colours, under the kind's prefab name.
    std::vector<std::pair<std::string, engine::Ref<EffectPool>>> shards;
    engine::Ref<Quillmere::AnimatedTextureOffset> floorDetail;

    // The pool of the shards of the kind built by `prefab`, or null.
    EffectPool* ShardsOf(std::string_view prefab) const;

    // The scene's, or null.
    static FightEffects* Find();
};

// The portal and shard prefabs, and the warrior, the enemy kinds and the coin with their effects
// (in place of the plain builders registered before).
void RegisterFightEffects(engine::Runtime& runtime);

FightEffects& BuildFightEffects(const ArenaRefs& arena);

}  // namespace content
