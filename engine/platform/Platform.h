#pragma once
// Turns SDL's events into engine input and application signals at the start of every frame.
//
// Mouse positions become drawable pixels with the origin bottom-left; touches get small finger
// ids (the lowest free one) and pixel positions. SDL's mouse events made up from touches are
// dropped: Input simulates the mouse from touches itself. Focus, minimise and restore, close and
// quit, and resizes reach Application and Screen. Game controllers are opened as they are plugged
// in and feed the axes and pad buttons (see GameControllers).
//
// Add it to the runtime before anything reads Input, so that its frame start runs before the
// input system's and this frame's events count in this frame.

#include <cstdint>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/platform/GameControllers.h"

union SDL_Event;

namespace engine {

class Platform final : public RuntimeSystem {
public:
    void OnFrameStart() override;

    // Handles every event SDL has queued.
    void Pump();
    void Handle(const SDL_Event& event);

    // KeyCode::None for keys the engine does not know.
    static KeyCode TranslateKey(std::int32_t sdlKeycode);

    int activeFingerCount() const;
    const GameControllers& gameControllers() const { return controllers_; }

private:
    struct Finger {
        std::int64_t touchId = 0;
        std::int64_t fingerId = 0;
        bool down = false;
    };

    void HandleWindowEvent(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void ReportDrawableSize(std::uint32_t windowId, int fallbackWidth, int fallbackHeight);
    Vector2 MousePixels(std::uint32_t windowId, int x, int y) const;
    int FindFinger(std::int64_t touchId, std::int64_t fingerId) const;
    int AssignFinger(std::int64_t touchId, std::int64_t fingerId);

    GameControllers controllers_;
    std::vector<Finger> fingers_;  // index = the finger id the engine sees
    bool minimized_ = false;
    bool touchReported_ = false;
};

}  // namespace engine
