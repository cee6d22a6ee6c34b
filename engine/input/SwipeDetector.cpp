/*
 * Each Update turns the frame's touches, left-button mouse drags, direction keys and stick into
 * onSwipe calls. Fingers being followed sit packed in the first strokeCount_ slots of strokes_:
 * Begin fills a slot, Find looks it up by finger id, and Drop frees it. Finish tests a drag's time
 * and length before reporting it, while keys and the stick go through Report, which builds a
 * vector of sufficient length itself.
 */
#include "engine/input/SwipeDetector.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void SwipeDetector::Update() {
    const float now = Time::unscaledTime();
    const int touches = Input::touchCount();
    for (int i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                Begin(touch.fingerId, touch.position, now);
                break;
            case TouchPhase::Ended:
                if (const int s = Find(touch.fingerId); s >= 0) {
                    // Copied and dropped before listeners run: Drop overwrites the slot, and if a
                    // listener led to OnDisable, a later Drop would take strokeCount_ to -1.
                    const Stroke stroke = strokes_[static_cast<std::size_t>(s)];
                    Drop(s);
                    Finish(stroke, touch.position, now);
                }
                break;
            case TouchPhase::Canceled:
                if (const int s = Find(touch.fingerId); s >= 0) Drop(s);
                break;
            default:
                break;
        }
    }

    if (Input::GetMouseButtonDown(0)) {
        mouseDragging_ = touches == 0;
        mouseStroke_ = {0, Input::mousePosition(), now};
    }
    if (mouseDragging_ && Input::GetMouseButtonUp(0)) {
        mouseDragging_ = false;
        Finish(mouseStroke_, Input::mousePosition(), now);
    }
    if (keysAndStick) ReadKeysAndStick();
}

void SwipeDetector::ReadKeysAndStick() {
    struct DirectionKey {
        KeyCode key;
        Vector2 direction;
    };
    static constexpr DirectionKey kKeys[] = {
        {KeyCode::UpArrow, {0, 1}},    {KeyCode::W, {0, 1}},          {KeyCode::DownArrow, {0, -1}},
        {KeyCode::S, {0, -1}},         {KeyCode::LeftArrow, {-1, 0}}, {KeyCode::A, {-1, 0}},
        {KeyCode::RightArrow, {1, 0}}, {KeyCode::D, {1, 0}},
    };
    Vector2 pressed;
    for (const DirectionKey& k : kKeys) {
        if (Input::GetKeyDown(k.key)) pressed += k.direction;
    }
    // Opposite keys sum to zero, which has no direction to normalize. Up and Right give (1, 1),
    // reported as about (35.4, 35.4) when minDistance is 50.
    if (pressed.sqrMagnitude() > 0) Report(pressed);

    const Vector2 stick(Input::GetStickAxis("Horizontal"), Input::GetStickAxis("Vertical"));
    const float reach = stick.magnitude();
    // Between the two thresholds nothing changes, so a stick going 0.7, 0.5, 0.7 swipes once.
    if (reach <= kStickRearm) {
        stickArmed_ = true;
    } else if (stickArmed_ && reach >= kStickFlick) {
        stickArmed_ = false;
        Report(stick);
    }
}

void SwipeDetector::Report(Vector2 direction) {
    // The floor of 1 keeps a zero or negative minDistance from giving an empty or reversed swipe.
    onSwipe.Invoke(direction.normalized() * std::max(minDistance, 1.0f));
}

void SwipeDetector::OnDisable() {
    // A drag that ends while nobody watches has no known end; starting over is the only safe way.
    strokeCount_ = 0;
    mouseDragging_ = false;
    // A stick already held out on re-enabling must first return near the centre.
    stickArmed_ = false;
}

void SwipeDetector::Begin(int fingerId, Vector2 start, float now) {
    int s = Find(fingerId);
    // A finger that is already followed restarts in its own slot.
    if (s < 0) {
        if (strokeCount_ == kMaxFingers) return;
        s = strokeCount_++;
    }
    strokes_[static_cast<std::size_t>(s)] = {fingerId, start, now};
}

void SwipeDetector::Finish(const Stroke& stroke, Vector2 end, float now) {
    const Vector2 delta = end - stroke.start;
    if (now - stroke.startTime > maxDuration) return;
    if (delta.sqrMagnitude() < minDistance * minDistance) return;
    onSwipe.Invoke(delta);
}

int SwipeDetector::Find(int fingerId) const {
    for (int i = 0; i < strokeCount_; ++i) {
        if (strokes_[static_cast<std::size_t>(i)].fingerId == fingerId) return i;
    }
    return -1;
}

void SwipeDetector::Drop(int index) {
    // The last stroke fills the gap, so order is not kept. The index must come from a successful
    // Find.
    strokes_[static_cast<std::size_t>(index)] = strokes_[static_cast<std::size_t>(--strokeCount_)];
}

}  // namespace engine
