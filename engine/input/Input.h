#pragma once
// Input as game code reads it: the state latched at the start of the current frame, the same for
// every reader in the frame. Positions are screen pixels with the origin at the bottom-left
// corner. "Down" and "Up" queries are true only in the frame the change arrived.
//
// Without a runtime, or before anything was injected, everything reads as released and centred.
// Axes and buttons go by name: "Horizontal" (left/right arrows, A/D, the stick's x),
// "Vertical" (down/up arrows, S/W, the stick's y), "Submit" (Return, keypad Enter, Space, pad A)
// and "Cancel" (Escape, pad B); an unknown name reads 0 and is logged once.

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
public:
    static int touchCount();
    // The touches in the order they began; index must be below touchCount().
    static Touch GetTouch(int index);
    static bool touchSupported();
    // When off, only one finger at a time is reported; others that land meanwhile are ignored
    // until they lift and land again. On by default.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // When on (the default), the first finger down also acts as the left mouse button and moves
    // the mouse position, as long as it stays down; so code written for the mouse works on a phone.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool enabled);

    static bool mousePresent();
    static Vector2 mousePosition();
    // Wheel movement this frame: y positive away from the user, x positive to the right.
    static Vector2 mouseScrollDelta();
    // Buttons: 0 left, 1 right, 2 middle, 3 back, 4 forward; others read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Keyboard axes ease towards -1, 0 or +1 (InputSystem::kAxisSensitivity and kAxisGravity per
    // second); GetAxisRaw reads -1, 0 or +1 at once. A stick reads the same in both, past its
    // dead zone. When keys and stick disagree, the larger magnitude wins.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    // A controller stick alone on an analog axis, past its dead zone: the keys of the axis do not
    // count (0 for an axis without a stick).
    static float GetStickAxis(std::string_view axisName);
    // True while any key of the named axis or button is held; Down and Up when any of them went
    // down or up in this frame.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    // The text typed since the previous frame, UTF-8; "\b" stands for a Backspace press and "\n"
    // for Return. Empty in frames without typing.
    static const std::string& inputString();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
