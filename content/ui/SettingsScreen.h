#pragma once
// The player's settings in the game scene: the settings screen on its own canvas above the end
// screen, the pause button on the HUD (under the health bar, between the wave and gold
// counters), and a button on the end screen that opens the settings.

namespace Quillmere {
class UIController;
}

class UI_EndScreen;
class UI_PauseButton;
class UI_Settings;

namespace content {

UI_Settings& BuildSettingsScreen();
UI_PauseButton& BuildPauseButton(Quillmere::UIController& hud, UI_Settings& settings);
// Adds the button to the end screen's own canvas; the screen itself is not changed.
void AddSettingsButton(UI_EndScreen& endScreen, UI_Settings& settings);

}  // namespace content
