#pragma once
// A selectable that raises onClick when it is clicked with the left button or submitted. A submit
// shows the pressed state for the fade duration, then the state the button is in.

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
    Routine FinishSubmit();

    Coroutine finishSubmit_;
};

}  // namespace engine
