#pragma once
// The HUD of the game scene: the warrior's health bar across the top and the wave and gold
// counters under it, on an overlay canvas that also carries the UI controller.

namespace Quillmere {
class UIController;
}

namespace content {

Quillmere::UIController& BuildHud();

}  // namespace content
