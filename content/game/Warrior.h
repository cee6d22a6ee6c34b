#pragma once
// The warrior prefab: a figure that reads at phone size (helmet with crest, body, sword and
// shield; the axe waiting in the sword hand), its animations, the four zones it fights with, the
// auto-attack range ring, the lightning and every feedback bundle of its actions, and the tuning
// of its dodge, dash and auto-attack.
//
// Its root stands on the ground: the body's position is the warrior's feet, so rays cast from it
// run along the floor and meet walls and pillars.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kWarriorPrefab = "Warrior";
// The radius of the warrior's body: an attack zone reaches a warrior whose centre is this much
// beyond the zone's own edge.
inline constexpr float kWarriorBodyRadius = 0.45f;

void BuildWarrior(engine::GameObject& root);

}  // namespace content
