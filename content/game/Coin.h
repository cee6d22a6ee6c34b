#pragma once
// The gold coin prefab: a small bright disc that scatters when an enemy falls and flies to the
// warrior once it comes near.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kCoinPrefab = "Coin";

void BuildCoin(engine::GameObject& root);

}  // namespace content
