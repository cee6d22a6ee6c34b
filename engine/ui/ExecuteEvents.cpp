/*
 * Supplies the functions that ExecuteEvents::Execute takes as its functor, one per UI event and
 * all with the same shape: a handler and a BaseEventData. Execute picks the live handlers through
 * ShouldSendToComponent, and each function then narrows the record where its event needs a more
 * specific type and calls the handler's method.
 */
#include "engine/ui/ExecuteEvents.h"

#include <string>

namespace engine {

namespace detail {

// Execute asks this twice per handler, when gathering the list and again just before the call, so
// the answer must reflect the component's state at that moment. A component that is no Behaviour
// has no enabled state and passes whenever it is alive.
bool ShouldSendToComponent(Component& component) {
    if (component.isDestroying()) return false;
    if (Behaviour* behaviour = component.AsBehaviour()) return behaviour->isActiveAndEnabled();
    return true;
}

}  // namespace detail

void ExecuteEvents::ReportInvalidEventData(const char* expected) {
    Debug::LogError(std::string("Invalid type of event data: expected ") + expected);
}

// ValidateEventData logs a record of the wrong type and gives null, so the handler is not called.
// Execute still counts the object as having handled the event, because its answer depends on the
// gathered list and not on the call.
#define QUILL_POINTER_FUNCTOR(name, Interface, method)                            \
    void ExecuteEvents::name(Interface& h, BaseEventData& d) {                    \
        if (auto* data = ValidateEventData<PointerEventData>(d)) h.method(*data); \
    }

QUILL_POINTER_FUNCTOR(pointerEnterHandler, IPointerEnterHandler, OnPointerEnter)
QUILL_POINTER_FUNCTOR(pointerExitHandler, IPointerExitHandler, OnPointerExit)
QUILL_POINTER_FUNCTOR(pointerDownHandler, IPointerDownHandler, OnPointerDown)
QUILL_POINTER_FUNCTOR(pointerUpHandler, IPointerUpHandler, OnPointerUp)
QUILL_POINTER_FUNCTOR(pointerClickHandler, IPointerClickHandler, OnPointerClick)
QUILL_POINTER_FUNCTOR(initializePotentialDrag, IInitializePotentialDragHandler,
                      OnInitializePotentialDrag)
QUILL_POINTER_FUNCTOR(beginDragHandler, IBeginDragHandler, OnBeginDrag)
QUILL_POINTER_FUNCTOR(dragHandler, IDragHandler, OnDrag)
QUILL_POINTER_FUNCTOR(endDragHandler, IEndDragHandler, OnEndDrag)
QUILL_POINTER_FUNCTOR(dropHandler, IDropHandler, OnDrop)
QUILL_POINTER_FUNCTOR(scrollHandler, IScrollHandler, OnScroll)

#undef QUILL_POINTER_FUNCTOR

void ExecuteEvents::updateSelectedHandler(IUpdateSelectedHandler& h, BaseEventData& d) {
    h.OnUpdateSelected(d);
}
void ExecuteEvents::selectHandler(ISelectHandler& h, BaseEventData& d) {
    h.OnSelect(d);
}
void ExecuteEvents::deselectHandler(IDeselectHandler& h, BaseEventData& d) {
    h.OnDeselect(d);
}
void ExecuteEvents::moveHandler(IMoveHandler& h, BaseEventData& d) {
    // Needs an AxisEventData; a pointer record passed here is logged and dropped.
    if (auto* data = ValidateEventData<AxisEventData>(d)) h.OnMove(*data);
}
void ExecuteEvents::submitHandler(ISubmitHandler& h, BaseEventData& d) {
    h.OnSubmit(d);
}
void ExecuteEvents::cancelHandler(ICancelHandler& h, BaseEventData& d) {
    h.OnCancel(d);
}

}  // namespace engine
