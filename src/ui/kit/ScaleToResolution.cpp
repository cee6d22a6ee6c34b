#include "src/ui/kit/ScaleToResolution.h"

#include "engine/core/Application.h"
#include "engine/math/Mathf.h"

namespace Quillmere {

int ScaleToResolution::SizeFor(int width, int height) const {
    using engine::Mathf;
    const float w =
        Mathf::InverseLerp(static_cast<float>(screenWidth.min), static_cast<float>(screenWidth.max),
                           static_cast<float>(width));
    const float h =
        Mathf::InverseLerp(static_cast<float>(screenHeight.min),
                           static_cast<float>(screenHeight.max), static_cast<float>(height));
    const float t = h + (w - h) * Mathf::Clamp01(useWidth);
    return fontSizes.Lerp(t);
}

void ScaleToResolution::Start() {
    inUse = SizeFor(engine::Screen::width(), engine::Screen::height());
    if (text) text->SetFontSize(inUse);
}

}  // namespace Quillmere
