#pragma once
// A text setter that writes into a styled label (one that can draw sprites inside its text).

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/StyledText.h"
#include "src/ui/kit/SetTextCore.h"

namespace Quillmere {

class SetTextStyled : public SetTextCore {
public:
    engine::Ref<engine::StyledText> textMesh;

    void SetTextNoFormat(std::string_view text) override;
    void SetColor(const engine::Color& color) override;
};

}  // namespace Quillmere
