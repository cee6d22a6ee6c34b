#pragma once
// One piece of platform input waiting for the next frame start.

#include <cstdint>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
    enum class Kind : std::uint8_t {
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseReleaseAll,
        Scroll,
        KeyDown,
        KeyUp,
        Axis,
        // Everything held is let go: the platform stops reporting releases once focus is gone.
        ReleaseAll,
    };

    Kind kind = Kind::MouseMove;
    int id = 0;     // finger id, mouse button, key code or virtual input index
    Vector2 value;  // position, scroll delta, or the axis value in x
    TouchType touchType = TouchType::Direct;
};

}  // namespace engine
