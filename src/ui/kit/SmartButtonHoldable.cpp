/*
 * Turns a held press into repeated clicks. Pointer down stores a copy of the event and starts the
 * hold, and Update clicks with that copy whenever the current interval has passed. Pointer up,
 * pointer exit, a click of its own or being disabled ends the hold through ResetState.
 */
#include "src/ui/kit/SmartButtonHoldable.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Quillmere {

void SmartButtonHoldable::ResetState() {
    storedEvent_.reset();
    isPressing = false;
    isFirstPressDone = false;
    currentInterval = triggerInterval;
}

// The input module reuses and drops its pointer records, so the press is kept as a copy.
void SmartButtonHoldable::Store(const engine::PointerEventData& e) {
    storedEvent_ = std::make_unique<engine::PointerEventData>(e.eventSystem());
    engine::PointerEventData& s = *storedEvent_;
    s.pointerEnter = e.pointerEnter;
    s.rawPointerPress = e.rawPointerPress;
    s.pointerDrag = e.pointerDrag;
    s.SetPointerPress(e.pointerPress());
    s.pointerCurrentRaycast = e.pointerCurrentRaycast;
    s.pointerPressRaycast = e.pointerPressRaycast;
    s.hovered = e.hovered;
    s.eligibleForClick = e.eligibleForClick;
    s.pointerId = e.pointerId;
    s.position = e.position;
    s.delta = e.delta;
    s.pressPosition = e.pressPosition;
    s.clickTime = e.clickTime;
    s.clickCount = e.clickCount;
    s.scrollDelta = e.scrollDelta;
    s.useDragThreshold = e.useDragThreshold;
    s.dragging = e.dragging;
    s.button = e.button;
}

void SmartButtonHoldable::Awake() {
    SmartButton::Awake();
    ResetState();
}

void SmartButtonHoldable::OnDisable() {
    ResetState();
    SmartButton::OnDisable();
}

void SmartButtonHoldable::OnPointerDown(engine::PointerEventData& eventData) {
    if (!interactable()) {
        ResetState();
        return;
    }
    SmartButton::OnPointerDown(eventData);
    Store(eventData);
    isPressing = true;
    currentInterval = triggerInterval;
}

void SmartButtonHoldable::OnPointerUp(engine::PointerEventData& eventData) {
    // The reset below runs even when the button stopped being interactable mid-press, so the hold
    // cannot outlive the finger.
    if (interactable()) SmartButton::OnPointerUp(eventData);
    ResetState();
}

void SmartButtonHoldable::OnPointerExit(engine::PointerEventData& eventData) {
    if (interactable()) SmartButton::OnPointerExit(eventData);
    ResetState();
}

void SmartButtonHoldable::OnPointerClick(engine::PointerEventData& eventData) {
    SmartButton::OnPointerClick(eventData);
    ResetState();
}

void SmartButtonHoldable::Update() {
    if (!isPressing || !storedEvent_) return;
    const float now = engine::Time::time();
    // lastTrigger carries over from earlier holds, so after a longer pause the first step comes in
    // the very next Update; that step clicks nothing.
    if (now < lastTrigger + currentInterval) return;
    lastTrigger = now;
    // The floor matters once the steps use the interval up: 0.05 less 0.05 would otherwise leave
    // no wait at all.
    currentInterval = std::max(triggerMinimumInterval, currentInterval - intervalDecrease);
    if (isFirstPressDone) {
        // Held here while the click runs: a listener that switches the button off resets it.
        std::unique_ptr<engine::PointerEventData> held = std::move(storedEvent_);
        // Calls the base click directly, because this class's own override would reset the hold
        // after the first repeat.
        SmartButton::OnPointerClick(*held);
        // ResetState during the click clears isPressing; putting the copy back then would leave an
        // event stored with nothing held.
        if (!isPressing) return;
        storedEvent_ = std::move(held);
    }
    isFirstPressDone = true;
}

}  // namespace Quillmere
