/*
 * Turns left clicks and submit events into onClick, and follows a submit with a timed pressed look
 * run by a coroutine.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // A click handler may have switched the button off.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // Ends the wait of an earlier submit, so that its return to the normal look cannot cut this
    // one short.
    StopCoroutine(finishSubmit_);
    finishSubmit_ = StartCoroutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    co_await WaitForSecondsRealtime(colors().fadeDuration);
    DoStateTransition(currentSelectionState(), false);
}

}  // namespace engine
