#pragma once
// The HUD of the game scene: the warrior's health bar across the top and the wave and gold
// counters under it, on an overlay canvas that also carries the UI controller. The kit's widgets
// make it move: a trail behind the health bar eases down after a hit, and the gold count swells
// whenever it rises. On phones taller than 9:16 the top row keeps clear of the camera cut-out.

namespace Quillmere {
class UIController;
}

class PlayerController;

namespace content {

Quillmere::UIController& BuildHud();
// Lets the HUD's trail and gold count follow the warrior, the way an editor binds events.
void ConnectHud(Quillmere::UIController& ui, PlayerController& warrior);

}  // namespace content
