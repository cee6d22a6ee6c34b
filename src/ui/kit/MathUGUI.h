#pragma once
// Whether UI rectangles lie inside a viewport, by their world-space boxes: a list can tell which
// of its items a player can see.

#include "engine/math/Bounds.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {

class MathUGUI {
public:
    // The box spanning the rectangle's bottom-left and top-right world corners.
    static engine::Bounds GetBounds(const engine::RectTransform& rect);
    static bool IsFullyVisibleIN(const engine::RectTransform& rect,
                                 const engine::RectTransform& viewport);
    // Touching counts.
    static bool IsPartiallyVisibleIN(const engine::RectTransform& rect,
                                     const engine::RectTransform& viewport);
};

}  // namespace Quillmere
