/*
 * Lets a click reach the base toggle only when the core accepts it, so a refused click leaves the
 * base class untouched.
 */
#include "src/ui/kit/SmartToggle.h"

namespace Quillmere {

void SmartToggle::OnPointerClick(engine::PointerEventData& eventData) {
    if (core.IsBlockingInteraction(interactable())) return;
    engine::Toggle::OnPointerClick(eventData);
}

void SmartToggle::DoStateTransition(SelectionState state, bool instant) {
    const std::string_view name = SmartCore::StateName(state);
    // Events need an active toggle; the tint below does not.
    if (IsActive()) core.DoStateTransition(name, instant);
    core.HandleTint(transition(), colors(), name);
    engine::Toggle::DoStateTransition(state, instant);
}

}  // namespace Quillmere
