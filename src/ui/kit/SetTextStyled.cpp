/*
 * Stores each text through the base setter, then writes to the label if one is set.
 */
#include "src/ui/kit/SetTextStyled.h"

namespace Quillmere {

void SetTextStyled::SetTextNoFormat(std::string_view text) {
    SetTextCore::SetTextNoFormat(text);
    if (textMesh) textMesh->SetText(text);
}

void SetTextStyled::SetColor(const engine::Color& color) {
    if (textMesh) textMesh->SetColor(color);
}

}  // namespace Quillmere
