/*
 * Keeps one record per pointer id between frames, refreshes it from touch or mouse input, and
 * turns it into enter, exit and drag calls. A touch has its own record; the mouse has three, of
 * which the left is filled first and copied to the others. pointerData_ shares ownership of the
 * records, and the plain pointers handed out do not keep them alive. raycastResultCache_ is
 * scratch space, emptied after each raycast.
 */
#include "engine/ui/PointerInputModule.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

using FramePressState = PointerEventData::FramePressState;
using InputButton = PointerEventData::InputButton;

// A press and release within one frame counts as both, so this and ReleasedThisFrame can be true
// together.
bool PointerInputModule::MouseButtonEventData::PressedThisFrame() const {
    return buttonState == FramePressState::Pressed ||
           buttonState == FramePressState::PressedAndReleased;
}

bool PointerInputModule::MouseButtonEventData::ReleasedThisFrame() const {
    return buttonState == FramePressState::Released ||
           buttonState == FramePressState::PressedAndReleased;
}

bool PointerInputModule::MouseState::AnyPressesThisFrame() const {
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [](const ButtonState& b) { return b.eventData.PressedThisFrame(); });
}

bool PointerInputModule::MouseState::AnyReleasesThisFrame() const {
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [](const ButtonState& b) { return b.eventData.ReleasedThisFrame(); });
}

PointerInputModule::MouseState::ButtonState& PointerInputModule::MouseState::GetButtonState(
    InputButton button) {
    // The button's enum value is the index, so buttons_ must hold Left, Right and Middle in that
    // order.
    return buttons_[static_cast<std::size_t>(button)];
}

void PointerInputModule::MouseState::SetButtonState(InputButton button,
                                                    FramePressState stateForMouseButton,
                                                    PointerEventData* data) {
    ButtonState& state = GetButtonState(button);
    state.eventData.buttonState = stateForMouseButton;
    state.eventData.buttonData = data;
}

// Returns true only when a record was made. False covers both a record found and none found with
// create off; data is null only in the second case.
bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    for (const auto& [pointerId, record] : pointerData_) {
        if (pointerId == id) {
            data = record.get();
            return false;
        }
    }
    if (!create) {
        data = nullptr;
        return false;
    }
    auto record = std::make_shared<PointerEventData>(eventSystem());
    record->pointerId = id;
    data = record.get();
    // The plain pointer in data stays valid after the move, because moving a shared pointer does
    // not move the record it owns.
    pointerData_.emplace_back(id, std::move(record));
    return true;
}

void PointerInputModule::RemovePointerData(PointerEventData* data) {
    // Drops the module's share, so data may dangle afterwards unless someone else holds a handle.
    pointerData_.erase(
        std::remove_if(pointerData_.begin(), pointerData_.end(),
                       [data](const auto& entry) { return entry.second.get() == data; }),
        pointerData_.end());
}

// Gives a caller a handle that keeps the record alive even if a handler removes it from
// pointerData_. Null when the module does not hold the record.
std::shared_ptr<PointerEventData> PointerInputModule::SharePointerData(
    const PointerEventData* data) const {
    for (const auto& entry : pointerData_) {
        if (entry.second.get() == data) return entry.second;
    }
    return nullptr;
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int id) const {
    for (const auto& [pointerId, record] : pointerData_) {
        if (pointerId == id) return record.get();
    }
    return nullptr;
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    PointerEventData* last = GetLastPointerEventData(pointerId);
    // An unknown pointer id counts as being over nothing.
    return last && last->pointerEnter;
}

PointerEventData* PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                               bool& released) {
    PointerEventData* data = nullptr;
    const bool created = GetPointerData(touch.fingerId, data, true);
    data->Reset();

    // A finger seen for the first time counts as pressed even when its phase is not Began, so the
    // press is not lost.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;

    if (created) data->position = touch.position;
    // Must run before position is overwritten below, as it still holds last frame's place: from
    // (10, 10) to (13, 14) the delta is (3, 4). A new press starts without motion.
    data->delta = pressed ? Vector2::zero : touch.position - data->position;
    data->position = touch.position;
    data->button = InputButton::Left;

    // A cancelled touch is treated as being over nothing, so no raycast is made for it.
    if (touch.phase == TouchPhase::Canceled) {
        data->pointerCurrentRaycast.Clear();
    } else if (EventSystem* system = eventSystem()) {
        system->RaycastAll(*data, raycastResultCache_);
        data->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
        raycastResultCache_.clear();
    }
    return data;
}

PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData(int /*id*/) {
    PointerEventData* left = nullptr;
    const bool created = GetPointerData(kMouseLeftId, left, true);
    left->Reset();

    const Vector2 position = input().mousePosition();
    // A new record starts at the current place, so its first delta is zero instead of a jump from
    // the origin.
    if (created) left->position = position;
    left->delta = position - left->position;
    left->position = position;
    left->scrollDelta = input().mouseScrollDelta();
    left->button = InputButton::Left;
    if (EventSystem* system = eventSystem()) {
        system->RaycastAll(*left, raycastResultCache_);
        left->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
        raycastResultCache_.clear();
    }

    PointerEventData* right = nullptr;
    GetPointerData(kMouseRightId, right, true);
    right->Reset();
    // The right and middle records reuse the left one's position and hit, so a frame needs one
    // raycast for the three buttons.
    CopyFromTo(*left, *right);
    right->button = InputButton::Right;

    PointerEventData* middle = nullptr;
    GetPointerData(kMouseMiddleId, middle, true);
    middle->Reset();
    CopyFromTo(*left, *middle);
    middle->button = InputButton::Middle;

    mouseState_.SetButtonState(InputButton::Left, StateForMouseButton(0), left);
    mouseState_.SetButtonState(InputButton::Right, StateForMouseButton(1), right);
    mouseState_.SetButtonState(InputButton::Middle, StateForMouseButton(2), middle);
    return mouseState_;
}

FramePressState PointerInputModule::StateForMouseButton(int buttonId) {
    const bool pressed = input().GetMouseButtonDown(buttonId);
    const bool released = input().GetMouseButtonUp(buttonId);
    // Tested first, since either of the single checks below would hide the other half of a quick
    // click.
    if (pressed && released) return FramePressState::PressedAndReleased;
    if (pressed) return FramePressState::Pressed;
    if (released) return FramePressState::Released;
    return FramePressState::NotChanged;
}

// Copies what belongs to the mouse as a whole. Press target, press position, click count and
// dragging stay out, so each button keeps its own press and drag.
void PointerInputModule::CopyFromTo(const PointerEventData& from, PointerEventData& to) {
    to.position = from.position;
    to.delta = from.delta;
    to.scrollDelta = from.scrollDelta;
    to.pointerCurrentRaycast = from.pointerCurrentRaycast;
    to.pointerEnter = from.pointerEnter;
}

void PointerInputModule::ProcessMove(PointerEventData& pointerEvent) {
    // When the raycast found nothing the target is null, as in ClearSelection.
    HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.gameObject.get());
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold,
                                         bool useDragThreshold) {
    if (!useDragThreshold) return true;
    // Compares squares, which spares a square root. With threshold 10 a move by (6, 8) gives 100
    // against 100 and starts the drag.
    return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

void PointerInputModule::ProcessDrag(PointerEventData& pointerEvent) {
    if (!pointerEvent.IsPointerMoving() || !pointerEvent.pointerDrag) return;

    if (!pointerEvent.dragging) {
        EventSystem* system = eventSystem();
        // Without an event system the threshold is 0, so the first movement starts the drag.
        const float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 0.0f;
        if (ShouldStartDrag(pointerEvent.pressPosition, pointerEvent.position, threshold,
                            pointerEvent.useDragThreshold)) {
            ExecuteEvents::Execute<IBeginDragHandler>(pointerEvent.pointerDrag.get(), pointerEvent,
                                                      ExecuteEvents::beginDragHandler);
            // Set after the begin-drag call, so that handler still sees dragging as false. The
            // first drag call follows in the same frame.
            pointerEvent.dragging = true;
        }
    }

    if (!pointerEvent.dragging) return;
    // Dragging away from what was pressed cancels the press: it gets its pointer-up now and no
    // click later.
    if (pointerEvent.pointerPress() != pointerEvent.pointerDrag.get()) {
        // Runs while pointerPress still names the pressed object; clearing it below moves that
        // object to lastPress. When one object takes both press and drag this block is skipped and
        // it stays eligible for a click.
        ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent.pointerPress(), pointerEvent,
                                                  ExecuteEvents::pointerUpHandler);
        pointerEvent.eligibleForClick = false;
        pointerEvent.SetPointerPress(nullptr);
        pointerEvent.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(pointerEvent.pointerDrag.get(), pointerEvent,
                                         ExecuteEvents::dragHandler);
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo,
                                                    BaseEventData& pointerEvent) {
    EventSystem* system = eventSystem();
    if (!system) return;
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // Only clears the selection; choosing a new one is not done here. If the pointer is over the
    // selected object's handler, or there is neither a handler nor a selection, nothing changes.
    if (selectHandler != system->currentSelectedGameObject())
        system->SetSelectedGameObject(nullptr, pointerEvent);
}

void PointerInputModule::ClearSelection() {
    BaseEventData& baseEventData = GetBaseEventData();
    // Exit handlers may touch the records; walk handles of a snapshot.
    detail::ScratchList<std::shared_ptr<PointerEventData>> records;
    // The copied handles also keep each record alive until its exit call is done, even if a
    // handler removes it.
    for (const auto& entry : pointerData_)
        records.items().push_back(entry.second);
    for (const auto& record : records.items())
        HandlePointerExitAndEnter(*record, nullptr);
    // Cleared only after the exit calls. The next poll then makes new records, which start with no
    // motion, press or drag carried over.
    pointerData_.clear();
    if (EventSystem* system = eventSystem()) system->SetSelectedGameObject(nullptr, baseEventData);
}

}  // namespace engine
