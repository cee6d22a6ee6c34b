#pragma once
// The demo enemy prefab: a sentinel that stands its ground, a head taller and broader than the
// warrior, in the enemies' cool colours with a horned outline. It strikes what comes within
// reach after a glowing, ring-growing charge, and drops three coins when it falls.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kSentinelPrefab = "Sentinel";

void BuildSentinel(engine::GameObject& root);

}  // namespace content
