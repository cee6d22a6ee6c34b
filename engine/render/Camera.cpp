/*
 * Converts points between world, viewport and screen space, builds the camera's matrices and keeps
 * the camera registered while it is enabled. The conversions are chained through viewport space:
 * the screen versions only add or remove the pixel rect around the viewport ones. Projection
 * depends on aspect(), which falls back to the pixel rect, so changing the rect or the screen size
 * also changes the matrices and conversions unless an aspect was set.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : RenderSystem::Get().cameras()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return RenderSystem::Get().cameras();
}

void Camera::SetFieldOfView(float degrees) {
    // The limits keep the tangent of the half angle above zero and finite: 0 degrees would give a
    // view with no height, 180 an endless one.
    fieldOfView_ = Mathf::Clamp(degrees, 0.01f, 179.0f);
}

float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    const Rect r = pixelRect();
    // An empty rect has no ratio, so 1 stands in and the projection avoids a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Edges are clamped one by one, so a rect hanging off the screen is cut, not shifted: x 0.5
    // with width 1 on an 800 pixel screen covers 400 to 800.
    const float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
    const float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
    // The max turns a rect of negative size into an empty one.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

void Camera::SetPixelRect(const Rect& pixels) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Without a screen size there is nothing to divide by, so the former rect stays.
    if (w <= 0.0f || h <= 0.0f) return;
    // Stored as fractions of the current screen, so the viewport scales with later size changes
    // instead of keeping these pixels.
    rect_ = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // Camera space looks down -z, the transform's forward is +z: flip z on the way in.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one) *
           Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Quaternion inverse = Quaternion::Inverse(t.rotation());
    // Undoes cameraToWorldMatrix in reverse order. TRS rotates before it translates, so the
    // position has to be rotated by the inverse too; the camera's own position then lands on the
    // origin. The z flip is its own inverse.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::TRS(inverse * -t.position(), inverse, Vector3::one);
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_) {
        const float h = orthographicSize_;
        // Size 5 with aspect 2 spans -10 to 10 across and -5 to 5 up.
        return Matrix4x4::Ortho(-h * a, h * a, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local =
        Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    // Plain transform space without the z flip of the matrices, so depth is positive in front of
    // the camera.
    const float depth = local.z;
    float halfHeight, halfWidth;
    if (orthographic_) {
        halfHeight = orthographicSize_;
        halfWidth = halfHeight * aspect();
        return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, depth};
    }
    // The same projection as projectionMatrix(), without the trip through clip space.
    halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * depth;
    halfWidth = halfHeight * aspect();
    // Behind the camera depth and both half extents are negative, which mirrors x and y, so check
    // that z is positive before using them.
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, depth};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float depth = viewport.z;
    // In perspective the view grows with depth: at 90 degrees and depth 10 the half height is 10,
    // so viewport y 0.75 lies 5 units above the axis. At depth 0 every point falls on the camera's
    // position.
    const float halfHeight =
        orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * depth;
    const float halfWidth = halfHeight * aspect();
    const Vector3 local((viewport.x * 2.0f - 1.0f) * halfWidth,
                        (viewport.y * 2.0f - 1.0f) * halfHeight, depth);
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    // Orthographic rays are parallel and differ only in origin.
    if (orthographic_) return Ray(origin, transform().forward());
    // Perspective rays fan out from the camera's position, so the near distance must not be zero
    // or the direction would have no length.
    return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    // The render system hands out raw camera pointers, so this has to be paired with the removal
    // in OnDisable.
    RenderSystem::Get().Register(*this);
}

void Camera::OnDisable() {
    // The runtime or its render system may already be gone here, in which case there is nothing to
    // unregister from.
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (RenderSystem* rs = rt->GetSystem<RenderSystem>()) rs->Unregister(*this);
    }
}

}  // namespace engine
