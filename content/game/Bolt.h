#pragma once
// The ranged enemy's shot: a small glowing ball in the danger hue with a trail behind it, flying
// straight and level. It bursts into sparks where it ends.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kBoltPrefab = "Bolt";

// World units per second, and how long a shot flies: across the whole arena and out.
inline constexpr float kBoltSpeed = 9;
inline constexpr float kBoltLifetime = 2.5f;

void BuildBolt(engine::GameObject& root);

}  // namespace content
