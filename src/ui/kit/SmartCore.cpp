/*
 * Decides whether a press may pass, and turns state names into events and tints. Asking is also
 * claiming: IsBlockingInteraction goes through BlockInteraction, which moves blockUntil on when it
 * accepts, so ask once per press. DoStateTransition and HandleTint compare against the spellings
 * StateName returns, so the three must change together.
 */
#include "src/ui/kit/SmartCore.h"

#include "engine/core/Time.h"

namespace Quillmere {

bool SmartCore::IsBlockingInteraction(bool isInteractable) {
    // Returns before the clock is touched, so a press on a disabled control starts no block.
    if (!isInteractable) return true;
    return BlockInteraction(delayInteraction) == BlockResult::Failed;
}

float SmartCore::Now() const {
    return useUnscaledTime ? engine::Time::unscaledTime() : engine::Time::time();
}

SmartCore::BlockResult SmartCore::BlockInteraction(float length) {
    const float now = Now();
    // With a length of 0.5, a press accepted at 10.0 refuses one at 10.4 and accepts one at 10.5.
    // A refused press leaves blockUntil alone, so fast tapping does not prolong the block.
    if (now < blockUntil) return BlockResult::Failed;
    blockUntil = now + length;
    return BlockResult::Succeeded;
}

void SmartCore::ResetInteraction() {
    blockUntil = Now();
}

void SmartCore::DoStateTransition(std::string_view state, bool /*instant*/) {
    if (!useEvents) return;
    if (state == "Normal")
        onNormal.Invoke();
    else if (state == "Highlighted")
        onHighlighted.Invoke();
    else if (state == "Pressed")
        onPressed.Invoke();
    else if (state == "Disabled")
        onDisabled.Invoke();
}

void SmartCore::HandleTint(engine::Selectable::Transition transition,
                           const engine::ColorBlock& colors, std::string_view state) {
    // Tints do not depend on useEvents; "Selected" matches no branch and sends no colour.
    if (transition != engine::Selectable::Transition::ColorTint) return;
    if (state == "Normal")
        onColorTint.Invoke(colors.normalColor);
    else if (state == "Highlighted")
        onColorTint.Invoke(colors.highlightedColor);
    else if (state == "Pressed")
        onColorTint.Invoke(colors.pressedColor);
    else if (state == "Disabled")
        onColorTint.Invoke(colors.disabledColor);
}

std::string_view SmartCore::StateName(engine::Selectable::SelectionState state) {
    using State = engine::Selectable::SelectionState;
    switch (state) {
        case State::Normal:
            return "Normal";
        case State::Highlighted:
            return "Highlighted";
        case State::Pressed:
            return "Pressed";
        case State::Selected:
            return "Selected";
        case State::Disabled:
            return "Disabled";
    }
    return "";
}

}  // namespace Quillmere
