#pragma once
// A text setter that writes into a plain UI label.

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "src/ui/kit/SetTextCore.h"

namespace Quillmere {

class SetTextUI : public SetTextCore {
public:
    engine::Ref<engine::Text> textUI;

    void SetTextNoFormat(std::string_view text) override;
    void SetColor(const engine::Color& color) override;
};

}  // namespace Quillmere
