#pragma once
// The ranged kind's prefab: a slim hooded figure, the warrior's height, violet, with a launcher
// tube on its right shoulder. While it charges a shot its aim line grows along the ground from its
// feet to full length, in the danger hue, and it glows.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kRangedPrefab = "Ranged";

void BuildRanged(engine::GameObject& root);

}  // namespace content
