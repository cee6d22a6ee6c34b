#pragma once
// What the three enemy kinds' prefabs share: the body on the Enemy layer, the navigation agent,
// the attack zones on the layer of what hurts the warrior, the ground telegraphs, the feedback
// every enemy plays (hit, death, lightning, the spawn portal, the charge's start), its sockets and
// coins, and the glow of a charging attack.
//
// Telegraphs on the ground mark where the warrior's feet must not be when the attack lands: a
// zone of radius r reaches a warrior whose centre is within r plus the warrior's body radius, so
// the marks are drawn that much wider than their zones.

#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {
class Animator;
class GameObject;
class Material;
class Mesh;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Quillmere {
class TriggerZone;
}

class BaseEnemy;

namespace content::fight {

// The layer of everything that hurts the warrior: the enemies' strike and slam zones and the
// shots. It meets only the warrior's layer and level geometry.
inline constexpr const char* kAttackLayer = "Projectile";

// Shared by every instance, made once for the process.
const std::shared_ptr<engine::Mesh>& DiscMesh();
const std::shared_ptr<engine::Mesh>& RingMesh();
const std::shared_ptr<engine::Mesh>& ConeMesh();

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, bool loop);

// One piece of a merged mesh: a mesh placed as a part would be, in the merged mesh's space.
struct MeshPiece {
    std::shared_ptr<engine::Mesh> mesh;
    engine::Vector3 position;
    engine::Vector3 scale = engine::Vector3::one;
    engine::Vector3 euler = engine::Vector3::zero;
};
// The pieces as one mesh. Parts of a figure that share a material and never move apart are drawn
// as one: a crowd of enemies then costs a few draws each instead of a dozen. Made once per kind.
std::shared_ptr<engine::Mesh> MergedMesh(const char* name, const std::vector<MeshPiece>& pieces);

// The root of an enemy: on the Enemy layer, a kinematic upright body with its capsule standing on
// the ground, and a blob shadow.
engine::Rigidbody& EnemyBody(engine::GameObject& root, float radius, float height,
                             float shadowRadius);

// An agent of the kind's size and pace, with the crowd avoidance the kind needs: what a crowd
// costs a frame is mostly its avoidance.
engine::NavMeshAgent& EnemyAgent(engine::GameObject& root, float radius, float height, float speed,
                                 float acceleration,
                                 engine::NavMeshAgent::Avoidance avoidance);

// A ball-shaped attack zone under `parent` on the attack layer.
Quillmere::TriggerZone& AttackZone(const char* name, engine::Transform& parent,
                                   const engine::Vector3& center, float radius);

// A flat disc on the ground, `radius` world units, in the danger hue at `alpha`.
engine::GameObject& GroundDisc(const char* name, engine::Transform& parent,
                               const engine::Vector3& center, float radius, float alpha);
engine::GameObject& GroundRing(const char* name, engine::Transform& parent,
                               const engine::Vector3& center, float radius, float alpha);

struct EnemyLook {
    engine::Color body;
    // Sockets for the health bar and the damage numbers sit above this.
    float height = 2;
    float punch = 0.18f;
    float deathShake = 0.15f;
    float deathHitStop = 0.07f;
    int deathParticles = 22;
};

// Everything BaseEnemy needs of a prefab that is not the kind's own: the figure, body and
// animator, the renderers that glow (the given parts), the feedback bundles, the sockets, the
// coin, the bar's colour and the glow curve.
void WireEnemy(BaseEnemy& e, engine::Transform& root, engine::Transform& model,
               engine::Rigidbody& body, engine::Animator& animator,
               const std::vector<engine::GameObject*>& glowParts, const EnemyLook& look);

}  // namespace content::fight
