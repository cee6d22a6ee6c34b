#pragma once
// The game scene, loaded anew for every run: the arena, the game controller with its tree (HUD
// and UI controller, gameplay, world-space UI, effects) and the UI event system with the game's
// pointer module, the power-up screen, the fight: the warrior and the spawner of its waves, and the
// first run's tutorial that holds the waves back until it is done.

namespace content {

inline constexpr const char* kGameScene = "MainGame";

void BuildMainGameScene();

}  // namespace content
