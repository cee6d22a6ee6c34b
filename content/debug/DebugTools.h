#pragma once
// The testers' tools in the game scene: the options panel on a canvas above every screen, and
// the frame-rate counter in the bottom-left corner, shown from the panel. Whether a build has
// them at all is the settings' "debug.optionsPanel"; without it the scene gets neither.

namespace Quillmere {
class Settings;
}

class DebugPanel;

namespace content {

// Takes "debug.optionsPanel" from the settings. Until it is called the schema's default holds
// (on in debug builds, off in release builds).
void ConfigureDebugTools(const Quillmere::Settings& settings);
bool DebugToolsEnabled();

// The panel (closed) and the counter (hidden unless its stored switch is on), or null when the
// tools are off.
DebugPanel* BuildDebugTools();

}  // namespace content
