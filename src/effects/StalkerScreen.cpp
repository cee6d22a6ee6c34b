/*
 * Replaces only the goal of the inherited follower: the target's position is converted between
 * world and screen space, and the base class still filters the axes and does the stepping.
 */
#include "src/effects/StalkerScreen.h"

#include "engine/math/Rect.h"

namespace Quillmere {

using engine::Vector3;

void StalkerScreen::Start() {
    if (!screenCamera) screenCamera = engine::Camera::main();
}

Vector3 StalkerScreen::targetPosition() const {
    const engine::Transform* followed = target.get();
    // Returning the current position makes the goal equal to where the follower is, so it does not
    // move.
    if (!followed) return position();
    const engine::Camera* camera =
        conversionType == ConversionType::WorldToView ? engine::Camera::main() : screenCamera.get();
    // Without a camera there is no point to go to: the follower stays, offset and all.
    if (!camera) return position();
    const Vector3 at = followed->position();
    Vector3 point;
    switch (conversionType) {
        case ConversionType::WorldToScreen:
            point = camera->WorldToScreenPoint(at);
            break;
        case ConversionType::WorldToView:
            point = camera->WorldToViewportPoint(at);
            // Viewport coordinates run from 0 to 1 across the view: x 0.5 on a canvas 800 wide
            // becomes 400. Without a canvas they stay unscaled.
            if (const engine::RectTransform* canvas = rootCanvasRect.get()) {
                const engine::Rect r = canvas->rect();
                point.x *= r.width;
                point.y *= r.height;
            }
            break;
        case ConversionType::ScreenToWorld:
            point = camera->ScreenToWorldPoint(at);
            break;
    }
    return point + offset;
}

}  // namespace Quillmere
