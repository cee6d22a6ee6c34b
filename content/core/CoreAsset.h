#pragma once

namespace Quillmere {
class Core;
class SaveGameManager;
class Settings;
}  // namespace Quillmere

namespace content {

// The app's Core configuration: its service creators, initialisation listeners, stack-trace
// records and save-game manager. One per process, as an editor's asset would be.
Quillmere::Core& CoreAsset();

// Gives the Core its save-game manager (with the encrypted store) from the settings, and lists
// the legacy save conversion among its initialisation listeners. Call once, before the first
// scene loads.
void ConfigureCore(const Quillmere::Settings& settings);

// The save-game manager ConfigureCore made; null before.
Quillmere::SaveGameManager* SaveManager();

}  // namespace content
