#include "src/ui/kit/DPIDragThreshold.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace Quillmere {

void DPIDragThreshold::UpdateNow() {
    dpiScalar = engine::Screen::dpi() / 160.0f;
    if (!eventSystem) return;
    eventSystem->pixelDragThreshold =
        std::max(baseDragThreshold, static_cast<int>(dpiScalar * baseDragThreshold));
}

}  // namespace Quillmere
