#pragma once
// The state of the current run.

namespace Quillmere {

struct GameState {
    bool isStarted = false;
    bool isPaused = false;
    float gameTime = 0;  // seconds of unpaused game time
};

}  // namespace Quillmere
