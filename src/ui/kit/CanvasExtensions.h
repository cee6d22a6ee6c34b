#pragma once
// A screen point in the world space of a canvas: where a finger touches a UI, for placing a UI
// object under it.

#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"

namespace Quillmere {

class CanvasExtensions {
public:
    // The screen point as a local point of the canvas's rectangle (seen through no camera for an
    // overlay, through the canvas's camera otherwise), taken to world space by the canvas's
    // transform; x and y of the result.
    static engine::Vector2 ConvertScreenPoint(engine::Canvas& parentCanvas,
                                              const engine::Vector2& screenPoint);
};

}  // namespace Quillmere
