/*
 * Runs the base setter for each text before the label, and skips an unset label.
 */
#include "src/ui/kit/SetTextUI.h"

namespace Quillmere {

void SetTextUI::SetTextNoFormat(std::string_view text) {
    SetTextCore::SetTextNoFormat(text);
    if (textUI) textUI->SetText(text);
}

void SetTextUI::SetColor(const engine::Color& color) {
    if (textUI) textUI->SetColor(color);
}

}  // namespace Quillmere
