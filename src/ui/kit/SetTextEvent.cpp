#include "src/ui/kit/SetTextEvent.h"

namespace Quillmere {

void SetTextEvent::SetTextNoFormat(std::string_view text) {
    SetTextCore::SetTextNoFormat(text);
    onTextChange.Invoke(text);
}

void SetTextEvent::SetColor(const engine::Color& color) {
    onColorChange.Invoke(color);
}

}  // namespace Quillmere
