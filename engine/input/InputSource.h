#pragma once
// How input gets in: the window backend translates platform events into these calls, and tests
// and the bot make the same calls. Positions are screen pixels with the origin at the bottom-left
// corner (a backend whose platform counts from the top flips y). Events are queued and applied,
// in order, at the next frame start (see InputSystem for what waits a frame and why).
//
// The first call adds the input system to the current runtime. A caller that injects from inside
// another runtime system's callbacks adds it beforehand
// (Runtime::Current().GetOrAddSystem<InputSystem>()), since systems cannot be added while the
// runtime walks them.

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputSource {
public:
    static void BeginTouch(int fingerId, Vector2 position, TouchType type = TouchType::Direct);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId, Vector2 position);
    // The platform took the touch away (a system gesture, a call): no tap, and no release of what
    // it pressed.
    static void CancelTouch(int fingerId);

    static void MoveMouse(Vector2 position);
    // Buttons 0 left, 1 right, 2 middle, 3 back, 4 forward; others are refused and logged.
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void Scroll(Vector2 delta);

    // A press of a key already held (the platform's key repeat) changes nothing.
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Text the player typed, as UTF-8: everything typed between two frames becomes
    // Input::inputString() of the next frame. The backend also reports editing keys through it:
    // "\b" for each Backspace press (key repeats included) and "\n" for Return or keypad Enter.
    static void TypeText(std::string_view utf8);
    // A controller stick's position on an analog axis ("Horizontal", "Vertical"), -1 to 1.
    static void SetAxis(std::string_view axisName, float value);

    // What the device has; until set, a mouse on desktop platforms and touch on mobile ones.
    static void SetMousePresent(bool present);
    static void SetTouchSupported(bool supported);
};

}  // namespace engine
