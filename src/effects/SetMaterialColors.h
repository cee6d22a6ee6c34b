#pragma once
// A scene component over a MaterialColorHelper, so that events carrying a colour can recolour a
// material.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "src/effects/MaterialColorHelper.h"

namespace Quillmere {

class SetMaterialColors : public engine::Component {
public:
    MaterialColorHelper setColors;

    void SetColor(std::string_view name, const engine::Color& color) {
        setColors.SetColor(name, color);
    }
    void SetColor(std::span<const std::string> names, const engine::Color& color) {
        setColors.SetColor(names, color);
    }
    void SetColor(int colorID, const engine::Color& color) { setColors.SetColor(colorID, color); }
};

}  // namespace Quillmere
