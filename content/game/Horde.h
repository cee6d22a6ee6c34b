#pragma once
// The melee swarm's prefab: a small, quick, hunched figure, low to the ground and half the
// warrior's height, teal with a spiked back and two forward claws. It glows and lays a danger disc
// in front of itself for the whole charge of its strike; the disc is where the strike lands.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kHordePrefab = "Horde";

void BuildHorde(engine::GameObject& root);

}  // namespace content
