#pragma once
// One finger on the screen as game code sees it in a frame.

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Direct: a finger on the screen; Indirect: a remote touch surface (UI pointers skip these);
// Stylus: a pen.
enum class TouchType { Direct, Indirect, Stylus };

struct Touch {
    int fingerId = 0;
    // Screen pixels, origin at the bottom-left corner.
    Vector2 position;
    // Movement since the previous frame; zero in the frame the touch began.
    Vector2 deltaPosition;
    // Seconds (unscaled) since the touch last moved or began, over which deltaPosition was made;
    // zero in a frame where it neither moved nor ended.
    float deltaTime = 0.0f;
    // 1 for a single tap, 2 for a double tap, ...
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

}  // namespace engine
