#pragma once
// Between screen points and UI rectangles. A null camera means a screen-space overlay, whose world
// space is screen pixels: a screen point looks straight along +z. Otherwise the point becomes the
// camera's ray through it, met with the rectangle's plane.

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera);
    // False when the ray runs parallel to the rectangle's plane or meets it behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                   const Vector2& screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                   const Vector2& screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
};

}  // namespace engine
