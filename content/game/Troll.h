#pragma once
// The heavy kind's prefab: a big slate troll half again the warrior's height and twice its width,
// with long arms, huge fists and tusks. It stomps from one point of the arena to the next (each
// footstep thuds and raises dust), and before each slam a danger disc grows round it to the slam's
// reach inside the outline of that reach. It cannot be knocked back: a dash stops against it.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kTrollPrefab = "Troll";

// The slam zone's radius: a warrior whose centre is within this plus its body's radius is hit.
inline constexpr float kTrollSlamRadius = 2.4f;

void BuildTroll(engine::GameObject& root);

}  // namespace content
