#include "src/ui/kit/ScreenInfo.h"

#include <cmath>

#include "engine/core/Application.h"

namespace Quillmere {

ScreenInfo::AspectRatioType ScreenInfo::AspectRatio() {
    return AspectRatioOf(engine::Screen::width(), engine::Screen::height());
}

ScreenInfo::AspectRatioType ScreenInfo::AspectRatioOf(int width, int height) {
    if (width <= 0 || height <= 0) return AspectRatioType::None;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    AspectRatioType nearest = AspectRatioType::None;
    float best = INFINITY;
    for (const AspectRatioDefinition& d : allAR) {
        const float difference = std::abs(d.AR - ratio);
        if (difference <= best) {
            best = difference;
            nearest = d.type;
        }
    }
    return nearest;
}

}  // namespace Quillmere
