#pragma once
// A text setter that hands its text and colour to listeners instead of a label. The text is only
// valid during the call: a listener that keeps it copies it.

#include <string_view>

#include "engine/core/Event.h"
#include "src/game/Events.h"
#include "src/ui/kit/SetTextCore.h"

namespace Quillmere {

class SetTextEvent : public SetTextCore {
public:
    engine::Event<std::string_view> onTextChange;
    ColorEvent onColorChange;

    void SetTextNoFormat(std::string_view text) override;
    void SetColor(const engine::Color& color) override;
};

}  // namespace Quillmere
