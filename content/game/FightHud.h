#pragma once
// The fight's part of the HUD, added to the HUD canvas that carries the UI controller: the
// stamina gauge that follows the warrior (with its lock) and the red border of low health. And
// the world-space layer's two children: the pool of enemy health bars and the damage numbers,
// with the prefabs of a bar and a number.

namespace engine {
class GameObject;
}

namespace Quillmere {
class UIController;
}

class UI_WorldSpace;

namespace content {

inline constexpr const char* kEnemyHealthBarPrefab = "EnemyHealthBar";
inline constexpr const char* kDamageNumberPrefab = "DamageNumber";

// Adds the gauge and the border.
void BuildFightHud(Quillmere::UIController& ui);
// Adds the health-bar pool and the damage numbers under the layer.
void BuildWorldBars(UI_WorldSpace& world);

void BuildEnemyHealthBar(engine::GameObject& root);
void BuildDamageNumber(engine::GameObject& root);

}  // namespace content
