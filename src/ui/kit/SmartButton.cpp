/*
 * Lets a click through only when the core accepts it, and tells the core of a state change before
 * the base button applies it.
 */
#include "src/ui/kit/SmartButton.h"

namespace Quillmere {

void SmartButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (core.IsBlockingInteraction(interactable())) return;
    engine::Button::OnPointerClick(eventData);
}

void SmartButton::DoStateTransition(SelectionState state, bool instant) {
    const std::string_view name = SmartCore::StateName(state);
    // An inactive button raises no state events, but its tint is still sent below.
    if (IsActive()) core.DoStateTransition(name, instant);
    core.HandleTint(transition(), colors(), name);
    engine::Button::DoStateTransition(state, instant);
}

}  // namespace Quillmere
