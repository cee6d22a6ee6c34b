#pragma once
// Game controllers as an input source, fed by the platform's event pump.
//
// A controller is opened when it is plugged in and closed when it is pulled out or when this goes
// away. Every controller feeds the same axes and keys:
// - the left stick's x and y (y turned so that up is +1) go to the "Horizontal" and "Vertical"
//   axes as they are; the dead zone is the input system's. The d-pad held one way reads -1 or +1
//   on the same axes and wins over its own stick meanwhile. With several controllers the one
//   pushed furthest wins, so a resting controller does not centre another one's stick.
// - buttons become JoystickButton0 to 9 in the usual order: A, B, X, Y, left and right shoulder,
//   Back, Start, left and right stick click. A and B are what "Submit" and "Cancel" read; Back and
//   Start have codes of their own and are not Submit or Cancel. Guide, paddles and the like are
//   not reported. A key stays held while any controller holds it.
// A controller that goes away releases what it held and stops counting on the axes, whether or not
// the platform reported the releases first.
//
// If the platform has no controller support the object stays inert and says why once in the log.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class GameControllers {
public:
    // JoystickButton0 to JoystickButton9.
    static constexpr int kButtonCount = 10;

    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Whether the platform's controller support started.
    bool available() const { return available_; }
    int count() const { return static_cast<int>(pads_.size()); }

    // Takes controller events (plugged, pulled, axis, button); ignores everything else.
    void Handle(const SDL_Event& event);

    // KeyCode::None for the platform's buttons the engine does not report (the d-pad included,
    // which moves the axes instead).
    static KeyCode TranslateButton(int sdlButton);

private:
    enum Direction { kUp, kDown, kLeft, kRight, kDirectionCount };
    struct Pad {
        _SDL_GameController* handle = nullptr;
        std::int32_t id = 0;
        std::array<float, 2> stick{};  // x, y with up positive
        std::array<bool, kDirectionCount> dpad{};
        std::array<bool, kButtonCount> held{};
    };

    void Open(int deviceIndex);
    void Close(std::int32_t id);
    Pad* Find(std::int32_t id);
    void SetButton(Pad& pad, int button, bool pressed);
    static float AxisOf(const Pad& pad, int axis);
    void SendAxes();

    bool available_ = false;
    std::vector<Pad> pads_;
    std::array<int, kButtonCount> holders_{};  // how many pads hold each button
    std::array<float, 2> sent_{};              // what the input system last heard, per axis
};

}  // namespace engine
