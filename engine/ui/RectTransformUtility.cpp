/*
 * Converts between screen points and UI rectangles by casting a ray and meeting it with the
 * rectangle's plane. The conversions build on each other: the containment test needs the local
 * point, which needs the world point, which needs the ray. A miss at the plane passes up as false,
 * with the output point left at zero.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Far enough in front of any overlay, whose graphics sit near z = 0.
constexpr float kOverlayRayStart = -100000.0f;
}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    return Ray(Vector3(screenPoint.x, screenPoint.y, kOverlayRayStart), Vector3::forward);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera,
                                                              Vector3& worldPoint) {
    worldPoint = Vector3::zero;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    // The plane goes through the element's pivot, and its normal is the element's local back
    // direction turned into world space.
    const Plane plane(rect.rotation() * Vector3::back, rect.position());
    float enter = 0.0f;
    const float along = Vector3::Dot(ray.direction(), plane.normal);
    // A ray nearly parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (Mathf::Abs(along) < 1e-6f) return false;
    // Solves dot(origin + t * direction, normal) + distance = 0 for t. For an unrotated overlay
    // element at z = 0, along is -1 and the origin's dot product is 100000, so t = -100000 / -1 =
    // 100000.
    enter = (-Vector3::Dot(ray.origin(), plane.normal) - plane.distance) / along;
    if (enter < 0.0f) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera,
                                                              Vector2& localPoint) {
    localPoint = Vector2::zero;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // The test runs in the element's local space, where rect() is defined, so rotation and scale
    // are already accounted for by the inverse transform.
    return rect.rect().Contains(local);
}

}  // namespace engine
