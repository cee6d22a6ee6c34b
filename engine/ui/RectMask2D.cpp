/*
 * Projects the four world corners of the mask's rectangle to the screen and returns the upright
 * box around them, so a mask turned in the screen plane yields a box larger than itself.
 */
#include "engine/ui/RectMask2D.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Rect RectMask2D::ScreenRect(const Camera* camera) const {
    const auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (!rt) return Rect::zero;
    std::array<Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    // The inverted infinite bounds let the first corner set both.
    Vector2 min = Vector2::positiveInfinity;
    Vector2 max = Vector2::negativeInfinity;
    for (const Vector3& c : corners) {
        const Vector2 s = RectTransformUtility::WorldToScreenPoint(camera, c);
        min = Vector2::Min(min, s);
        max = Vector2::Max(max, s);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace engine
