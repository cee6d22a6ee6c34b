#pragma once
// A scene component that turns quick drags into swipes: each finger on its own, and the mouse
// dragged with the left button. A swipe is reported when the finger lifts (or the button is
// released), if it covered at least minDistance pixels from where it started within maxDuration
// seconds of unscaled time; the drag's path in between does not matter. It reads Input in Update,
// so listeners run in the Update of the frame the finger lifted.
//
// While a touch is present the mouse is not followed: the first finger already moves it (see
// Input::simulateMouseWithTouches), and would otherwise swipe twice.
//
// Keys and a controller stick swipe too, reported the same way, so that a listener cannot tell
// them from a drag: an arrow key or W, A, S, D going down is a swipe of minDistance in its
// screen direction (keys going down in the same frame add up, so two make a diagonal, and
// opposite ones cancel), and a stick (or d-pad) pushed from near its centre out past
// kStickFlick is a swipe along where it then points. The stick must come back within
// kStickRearm before it can flick again, so holding it out gives one swipe.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace engine {

class SwipeDetector : public Behaviour {
public:
    // Fingers beyond this many at once are not followed.
    static constexpr int kMaxFingers = 10;

    // The stick's reach, 0 to 1, that makes a flick, and the reach it must return within.
    static constexpr float kStickFlick = 0.6f;
    static constexpr float kStickRearm = 0.3f;

    float minDistance = 50.0f;  // pixels
    float maxDuration = 0.5f;   // seconds
    // Direction keys and the stick swipe as well.
    bool keysAndStick = true;
    // The delta of each finished swipe, end minus start, in screen pixels (y up).
    Event<Vector2> onSwipe;

    void Update() override;
    void OnDisable() override;

private:
    struct Stroke {
        int fingerId = 0;
        Vector2 start;
        float startTime = 0;
    };

    void Begin(int fingerId, Vector2 start, float now);
    void Finish(const Stroke& stroke, Vector2 end, float now);
    void ReadKeysAndStick();
    // A swipe of the shortest length along `direction`.
    void Report(Vector2 direction);
    int Find(int fingerId) const;
    void Drop(int index);

    std::array<Stroke, kMaxFingers> strokes_{};
    int strokeCount_ = 0;
    bool mouseDragging_ = false;
    Stroke mouseStroke_;
    bool stickArmed_ = true;
};

}  // namespace engine
