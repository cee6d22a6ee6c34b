/*
 * Builds the touch data itself, but takes the mouse state from the base class and only edits its
 * buttons. Both paths ask InteractionBlocked on every call, so a block that starts or ends between
 * two calls counts from the next one.
 */
#include "src/input/QuillputModule.h"

#include "engine/ui/EventSystem.h"

namespace Quillmere {

using engine::PointerEventData;
using engine::TouchPhase;

bool QuillputModule::InteractionBlocked() const {
    // The controller is tested first because blocker_ points into it and must not be followed once
    // the controller is gone.
    return gameController_ && blocker_ && blocker_->Blocked();
}

PointerEventData* QuillputModule::GetTouchPointerEventData(const engine::Touch& touch,
                                                           bool& pressed, bool& released) {
    PointerEventData* data = nullptr;
    const bool created = GetPointerData(touch.fingerId, data, true);
    data->Reset();

    // A touch that begins during a block is never pressed; one that ends during a block is not
    // released, and its record stays until the finger id comes back.
    if (InteractionBlocked()) {
        pressed = false;
        released = false;
    } else {
        pressed = created || touch.phase == TouchPhase::Began;
        released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    }

    // A new record has no earlier position. Seeding it keeps the delta at zero even during a
    // block, when pressed is false and the subtraction below runs.
    if (created) data->position = touch.position;
    // Needs the old position, so it comes before the update: from (100, 50) to (104, 50) gives (4,
    // 0).
    data->delta = pressed ? engine::Vector2::zero : touch.position - data->position;
    data->position = touch.position;
    data->button = PointerEventData::InputButton::Left;

    if (touch.phase == TouchPhase::Canceled) {
        data->pointerCurrentRaycast.Clear();
    } else if (engine::EventSystem* system = eventSystem()) {
        system->RaycastAll(*data, raycastResultCache_);
        data->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
        // The result list is reused by later raycasts; the first hit has been copied out by now.
        raycastResultCache_.clear();
    }
    return data;
}

engine::PointerInputModule::MouseState& QuillputModule::GetMousePointerEventData(int id) {
    MouseState& state = StandaloneInputModule::GetMousePointerEventData(id);
    if (!InteractionBlocked()) return state;
    for (auto button : {PointerEventData::InputButton::Left, PointerEventData::InputButton::Middle,
                        PointerEventData::InputButton::Right}) {
        MouseState::ButtonState& buttonState = state.GetButtonState(button);
        // The button keeps its event data and loses only its press or release.
        state.SetButtonState(button, PointerEventData::FramePressState::NotChanged,
                             buttonState.eventData.buttonData);
    }
    return state;
}

}  // namespace Quillmere
