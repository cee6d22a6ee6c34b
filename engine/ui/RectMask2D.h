#pragma once
// Clips the maskable graphics below it to its rectangle, and keeps points outside the rectangle
// from hitting them. Clipping is a screen rectangle: exact for overlay canvases that are not
// rotated; graphics wholly outside it are not drawn at all.

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;

class RectMask2D : public Behaviour {
public:
    // The screen rectangle the mask covers, seen through `camera` (null for an overlay).
    Rect ScreenRect(const Camera* camera) const;
};

}  // namespace engine
