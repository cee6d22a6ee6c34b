/*
 * Turns polled touches, mouse state, axes and buttons into events on UI objects. UpdateModule
 * samples the mouse position, which ShouldActivateModule compares with the previous sample, while
 * Process sends the events themselves. Touch and mouse presses share one path: StartPress resets
 * the pointer record, PressPointer picks the pressed and draggable objects, and ReleaseClickOrDrop
 * settles the outcome as a click, or as a drop and the end of a drag. The last record pressed or
 * released stays in inputPointerEvent_, so that UpdateModule can end an unfinished drag when focus
 * is lost. Handlers run in the middle of these steps and may switch modules, hence the shared
 * pointers held around them.
 */
#include "engine/ui/StandaloneInputModule.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

namespace {

// Presses of one object closer together than this count as a multiple click.
constexpr float kMultiClickInterval = 0.3f;
constexpr float kMoveDeadZone = 0.6f;

}  // namespace

// Answers true only on the four listed platforms, and only while unfocused; elsewhere focus is not
// consulted. UpdateModule, ActivateModule and Process each ask it first and do nothing further
// when it is true, apart from UpdateModule's ending of a drag.
bool StandaloneInputModule::ShouldIgnoreEventsOnNoFocus() {
    switch (Application::platform()) {
        case RuntimePlatform::Linux:
        case RuntimePlatform::Windows:
        case RuntimePlatform::macOS:
        case RuntimePlatform::Editor:
            return !Application::isFocused();
        default:
            return false;
    }
}

void StandaloneInputModule::UpdateModule() {
    if (ShouldIgnoreEventsOnNoFocus()) {
        if (inputPointerEvent_ && inputPointerEvent_->pointerDrag && inputPointerEvent_->dragging) {
            PointerEventData& record = *inputPointerEvent_;
            // Sent while dragging and pointerDrag are still set, so the handler sees the drag it
            // is ending. Both are cleared right after.
            ExecuteEvents::Execute<IEndDragHandler>(record.pointerDrag.get(), record,
                                                    ExecuteEvents::endDragHandler);
            // The drag is over for its target: no drag, drop or second end-drag may follow when
            // focus comes back with the button still down or released meanwhile.
            record.dragging = false;
            record.pointerDrag = nullptr;
        }
        // Dropping the reference means that later unfocused frames find no record here, so the end
        // of the drag is sent once.
        inputPointerEvent_.reset();
        return;
    }
    // The old sample must be saved before the new one overwrites it: the difference between the
    // two is the mouse motion that ShouldActivateModule looks for.
    lastMousePosition_ = mousePosition_;
    mousePosition_ = input().mousePosition();
}

bool StandaloneInputModule::IsModuleSupported() const {
    return forceModuleActive_ || input().mousePresent() || input().touchSupported();
}

// The base class can refuse even a forced module, since its answer is checked first;
// forceModuleActive_ only bypasses the tests for input. Any one sign of input is enough: a button,
// an axis off zero, mouse motion, a left click or a touch.
bool StandaloneInputModule::ShouldActivateModule() const {
    if (!PointerInputModule::ShouldActivateModule()) return false;
    const BaseInput& in = input();
    return forceModuleActive_ || in.GetButtonDown(submitButton_) ||
           in.GetButtonDown(cancelButton_) ||
           !Mathf::Approximately(in.GetAxisRaw(horizontalAxis_), 0.0f) ||
           !Mathf::Approximately(in.GetAxisRaw(verticalAxis_), 0.0f) ||
           (mousePosition_ - lastMousePosition_).sqrMagnitude() > 0.0f ||
           in.GetMouseButtonDown(0) || in.touchCount() > 0;
}

void StandaloneInputModule::ActivateModule() {
    if (ShouldIgnoreEventsOnNoFocus()) return;
    PointerInputModule::ActivateModule();
    // Both samples start out equal, so movement made before activation does not count as motion.
    mousePosition_ = input().mousePosition();
    lastMousePosition_ = mousePosition_;

    EventSystem* system = eventSystem();
    if (!system) return;
    // An existing selection is kept and selected again through this module;
    // firstSelectedGameObject is only the fallback. If both are null, null is what gets selected.
    GameObject* toSelect = system->currentSelectedGameObject();
    if (!toSelect) toSelect = system->firstSelectedGameObject();
    system->SetSelectedGameObject(toSelect, GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() {
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

void StandaloneInputModule::Process() {
    if (ShouldIgnoreEventsOnNoFocus()) return;
    EventSystem* system = eventSystem();
    if (!system) return;

    // A selected object that uses the update event takes the frame's navigation: neither move nor
    // submit and cancel are then sent. In the same way, a used move event holds back submit and
    // cancel. Pointer processing below goes ahead in each case.
    bool used = SendUpdateEventToSelectedObject();
    if (system->sendNavigationEvents) {
        if (!used) used = SendMoveEventToSelectedObject();
        if (!used) SendSubmitEventToSelectedObject();
    }
    if (!ProcessTouchEvents() && input().mousePresent()) ProcessMouseEvent(0);
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    GameObject* selected = eventSystem()->currentSelectedGameObject();
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data,
                                                   ExecuteEvents::updateSelectedHandler);
    return data.used();
}

// Snapping lets a key press count in full at once, even if the axis is still ramping up: a raw
// 0.05 becomes 1 and -0.2 becomes -1 in the frame the button goes down. An axis at exactly 0 stays
// 0, and without a button press the raw value passes through.
Vector2 StandaloneInputModule::GetRawMoveVector() {
    const BaseInput& in = input();
    Vector2 move(in.GetAxisRaw(horizontalAxis_), in.GetAxisRaw(verticalAxis_));
    if (in.GetButtonDown(horizontalAxis_)) {
        if (move.x < 0) move.x = -1.0f;
        if (move.x > 0) move.x = 1.0f;
    }
    if (in.GetButtonDown(verticalAxis_)) {
        if (move.y < 0) move.y = -1.0f;
        if (move.y > 0) move.y = 1.0f;
    }
    return move;
}

// Sends at most one move per call and paces the repeats while a direction is held. With the
// default settings, a press at 0 s moves at once, the second move comes after 0.5 s, and further
// ones about 0.1 s apart. Returning to neutral resets the count, so the next hold waits for the
// longer delay again.
bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    const float time = Time::unscaledTime();
    const Vector2 movement = GetRawMoveVector();
    if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f)) {
        consecutiveMoveCount_ = 0;
        return false;
    }

    // A positive dot product means less than 90 degrees between this vector and that of the last
    // move sent. Turning from right (1, 0) to up (0, 1) gives 0, which counts as a new direction.
    const bool similarDir = Vector2::Dot(movement, lastMoveVector_) > 0;
    bool allow = input().GetButtonDown(horizontalAxis_) || input().GetButtonDown(verticalAxis_);
    if (!allow) {
        // A count of 1 means that just the first move of this hold has been sent, so the long
        // delay applies. A changed direction or a later repeat waits only for the short interval.
        if (similarDir && consecutiveMoveCount_ == 1)
            allow = time > prevActionTime_ + repeatDelay_;
        else
            allow = time > prevActionTime_ + 1.0f / inputActionsPerSecond_;
    }
    if (!allow) return false;

    AxisEventData& axisEventData = GetAxisEventData(movement.x, movement.y, kMoveDeadZone);
    // No direction came out of the vector, so nothing is sent; prevActionTime_ and lastMoveVector_
    // keep the values of the last real move.
    if (axisEventData.moveDir == MoveDirection::None) {
        consecutiveMoveCount_ = 0;
        return axisEventData.used();
    }
    ExecuteEvents::Execute<IMoveHandler>(eventSystem()->currentSelectedGameObject(), axisEventData,
                                         ExecuteEvents::moveHandler);
    // Updated whether or not a handler used the event, so the pacing does not depend on what is
    // selected.
    consecutiveMoveCount_ = similarDir ? consecutiveMoveCount_ + 1 : 1;
    prevActionTime_ = time;
    lastMoveVector_ = movement;
    return axisEventData.used();
}

// Submit and cancel share one event data object, and both are sent if both buttons go down in the
// same frame. The result is true if either handler used it.
bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    GameObject* selected = eventSystem()->currentSelectedGameObject();
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    if (input().GetButtonDown(submitButton_))
        ExecuteEvents::Execute<ISubmitHandler>(selected, data, ExecuteEvents::submitHandler);
    // Submit may have changed the selection; cancel goes to the object that was selected.
    if (input().GetButtonDown(cancelButton_))
        ExecuteEvents::Execute<ICancelHandler>(selected, data, ExecuteEvents::cancelHandler);
    return data.used();
}

bool StandaloneInputModule::ProcessTouchEvents() {
    const int count = input().touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = input().GetTouch(i);
        // Indirect touches raise no pointer events, but they remain in the count returned below,
        // so they too keep Process from handling the mouse.
        if (touch.type == TouchType::Indirect) continue;

        bool pressed = false;
        bool released = false;
        PointerEventData* pointer = GetTouchPointerEventData(touch, pressed, released);
        // A handler may clear the module's records (by switching modules); this one stays valid.
        const std::shared_ptr<PointerEventData> keep = SharePointerData(pointer);
        // A touch that begins and ends within one frame goes through both halves of this call. A
        // released touch gets no move or drag afterwards, and its record is removed.
        ProcessTouchPress(*pointer, pressed, released);
        if (released) {
            RemovePointerData(pointer);
        } else {
            ProcessMove(*pointer);
            ProcessDrag(*pointer);
        }
    }
    return count > 0;
}

void StandaloneInputModule::PressPointer(PointerEventData& pointerEvent,
                                         GameObject* currentOverGo) {
    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        currentOverGo, pointerEvent, ExecuteEvents::pointerDownHandler);
    // Nobody handles the press itself: whatever would take the click counts as pressed.
    if (!newPressed)
        newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);

    const float time = Time::unscaledTime();
    // Pressing the same object again continues the click count if the gap since its previous press
    // is below the interval. Presses at 0, 0.2 and 0.4 s count 1, 2 and 3, because clickTime
    // advances with each press; a next one at 0.8 s starts again at 1.
    if (newPressed == pointerEvent.lastPress()) {
        const float sinceLastClick = time - pointerEvent.clickTime;
        pointerEvent.clickCount =
            sinceLastClick < kMultiClickInterval ? pointerEvent.clickCount + 1 : 1;
    } else {
        pointerEvent.clickCount = 1;
    }
    pointerEvent.SetPointerPress(newPressed);
    pointerEvent.rawPointerPress = currentOverGo;
    pointerEvent.clickTime = time;

    // The drag target is looked up separately from the pressed object, so the two can differ, such
    // as a button inside a draggable list. It is told of a possible drag now, before any movement
    // has made it a real one.
    pointerEvent.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    if (pointerEvent.pointerDrag) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::initializePotentialDrag);
    }
    inputPointerEvent_ = SharePointerData(&pointerEvent);
}

// Pointer-up goes to the pressed object wherever the release happens. A click also needs the
// release to resolve to that same object and the record to be still eligible; otherwise an active
// drag becomes a drop on what lies under the pointer. The drop is sent before end-drag, while the
// press and drag fields it may read are still set.
void StandaloneInputModule::ReleaseClickOrDrop(PointerEventData& pointerEvent,
                                               GameObject* currentOverGo) {
    ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent.pointerPress(), pointerEvent,
                                              ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    if (pointerEvent.pointerPress() && pointerEvent.pointerPress() == clickHandler &&
        pointerEvent.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pointerEvent.pointerPress(), pointerEvent,
                                                     ExecuteEvents::pointerClickHandler);
    } else if (pointerEvent.pointerDrag && pointerEvent.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, pointerEvent,
                                                      ExecuteEvents::dropHandler);
    }
    pointerEvent.eligibleForClick = false;
    pointerEvent.SetPointerPress(nullptr);
    pointerEvent.rawPointerPress = nullptr;

    if (pointerEvent.pointerDrag && pointerEvent.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(pointerEvent.pointerDrag.get(), pointerEvent,
                                                ExecuteEvents::endDragHandler);
    }
    pointerEvent.dragging = false;
    pointerEvent.pointerDrag = nullptr;
}

void StandaloneInputModule::StartPress(PointerEventData& pointerEvent, GameObject* currentOverGo) {
    pointerEvent.eligibleForClick = true;
    pointerEvent.delta = Vector2::zero;
    pointerEvent.dragging = false;
    pointerEvent.useDragThreshold = true;
    pointerEvent.pressPosition = pointerEvent.position;
    pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
    // This runs before PressPointer sends pointer-down, so a selection made by the pointer-down
    // handler is not dropped again by the same press.
    DeselectIfSelectionChanged(currentOverGo, pointerEvent);
}

void StandaloneInputModule::ProcessTouchPress(PointerEventData& pointerEvent, bool pressed,
                                              bool released) {
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.get();

    if (pressed) {
        StartPress(pointerEvent, currentOverGo);
        // A touch may have had no earlier hover, so the enter events are raised here, ahead of
        // pointer-down.
        if (pointerEvent.pointerEnter.get() != currentOverGo) {
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
            pointerEvent.pointerEnter = currentOverGo;
        }
        PressPointer(pointerEvent, currentOverGo);
    }

    if (released) {
        ReleaseClickOrDrop(pointerEvent, currentOverGo);
        // A lifted finger no longer hovers over anything, so the exit follows the release and
        // pointerEnter is cleared. A mouse release instead keeps its hover.
        ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
            pointerEvent.pointerEnter.get(), pointerEvent, ExecuteEvents::pointerExitHandler);
        pointerEvent.pointerEnter = nullptr;
        inputPointerEvent_ = SharePointerData(&pointerEvent);
    }
}

void StandaloneInputModule::ProcessMouseEvent(int id) {
    MouseState& mouseData = GetMousePointerEventData(id);
    MouseButtonEventData& left =
        mouseData.GetButtonState(PointerEventData::InputButton::Left).eventData;
    currentFocusedGameObject_ = left.buttonData->pointerCurrentRaycast.gameObject;
    // A handler may clear the module's records (by switching modules); these stay valid.
    const std::shared_ptr<PointerEventData> keep[] = {
        SharePointerData(left.buttonData),
        SharePointerData(
            mouseData.GetButtonState(PointerEventData::InputButton::Right).eventData.buttonData),
        SharePointerData(
            mouseData.GetButtonState(PointerEventData::InputButton::Middle).eventData.buttonData)};

    ProcessMousePress(left);
    // Hovering is tracked through the left button's record alone; the right and middle buttons get
    // press and drag handling but no move.
    ProcessMove(*left.buttonData);
    ProcessDrag(*left.buttonData);

    MouseButtonEventData& right =
        mouseData.GetButtonState(PointerEventData::InputButton::Right).eventData;
    ProcessMousePress(right);
    ProcessDrag(*right.buttonData);
    MouseButtonEventData& middle =
        mouseData.GetButtonState(PointerEventData::InputButton::Middle).eventData;
    ProcessMousePress(middle);
    ProcessDrag(*middle.buttonData);

    PointerEventData& leftData = *left.buttonData;
    // The scroll delta is read from the left record as well, and is sent only when it is not
    // approximately zero.
    if (!Mathf::Approximately(leftData.scrollDelta.sqrMagnitude(), 0.0f)) {
        GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(
            leftData.pointerCurrentRaycast.gameObject.get());
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(scrollHandler, leftData,
                                                        ExecuteEvents::scrollHandler);
    }
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData& data) {
    PointerEventData& pointerEvent = *data.buttonData;
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.get();

    if (data.PressedThisFrame()) {
        StartPress(pointerEvent, currentOverGo);
        PressPointer(pointerEvent, currentOverGo);
    }

    if (data.ReleasedThisFrame()) {
        ReleaseClickOrDrop(pointerEvent, currentOverGo);
        // The pointer may have come to rest over something else while the button was down.
        if (currentOverGo != pointerEvent.pointerEnter.get()) {
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
        inputPointerEvent_ = SharePointerData(&pointerEvent);
    }
}

}  // namespace engine
