/*
 * Keeps a canvas's RectTransform matched to what it is drawn on. The setters for mode, camera,
 * plane distance and scale store their value and rerun UpdateLayout, as enabling does.
 * UpdateLayout takes the pixel size of the screen or camera, lets an enabled CanvasScaler replace
 * the scale factor, sizes the rectangle in canvas units, then places it in pixel space or in front
 * of the camera.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UICanvasSystem.h"

namespace engine {

void Canvas::Awake() {
    // Called for its side effect: it adds the RectTransform when the object has none.
    rectTransform();
}

RectTransform& Canvas::rectTransform() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UICanvasSystem::Get().Register(*this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    if (auto* system = UICanvasSystem::Find()) system->Unregister(*this);
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UpdateLayout();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    UpdateLayout();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    UpdateLayout();
}

void Canvas::SetScaleFactor(float factor) {
    // UpdateLayout divides by this factor, so zero, negative and NaN values become 1.
    scaleFactor_ = factor > 0.0f ? factor : 1.0f;
    UpdateLayout();
}

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject().parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // The loop doesn't stop at the first canvas it meets; the last one found is the outermost.
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    }
    return *root;
}

bool Canvas::drawsAsOverlay() const {
    return renderMode_ == RenderMode::ScreenSpaceOverlay ||
           (renderMode_ == RenderMode::ScreenSpaceCamera && !worldCamera_);
}

Camera* Canvas::eventCamera() const {
    if (drawsAsOverlay()) return nullptr;
    // A world-space canvas with no camera of its own takes its events through the main camera.
    if (renderMode_ == RenderMode::WorldSpace && !worldCamera_) return Camera::main();
    return worldCamera_.get();
}

void Canvas::UpdateLayout() {
    if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    Camera* camera = drawsAsOverlay() ? nullptr : worldCamera_.get();
    const Vector2 screen =
        camera ? Vector2(static_cast<float>(camera->pixelWidth()),
                         static_cast<float>(camera->pixelHeight()))
               : Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>();
        scaler && scaler->isActiveAndEnabled()) {
        const float f = scaler->ComputeScaleFactor(screen);
        scaleFactor_ = f > 0.0f ? f : 1.0f;
    }

    RectTransform& rt = rectTransform();
    // With both anchors at one point, sizeDelta is the size itself, whatever the parent's size.
    if (!rt.anchorMin().Equals(Vector2::zero)) rt.SetAnchorMin(Vector2::zero);
    if (!rt.anchorMax().Equals(Vector2::zero)) rt.SetAnchorMax(Vector2::zero);
    if (!rt.pivot().Equals(Vector2(0.5f, 0.5f))) rt.SetPivot(Vector2(0.5f, 0.5f));
    // A 1920x1080 screen at factor 2 gives a 960x540 rectangle, which the scale of 2 set below
    // brings back to 1920x1080.
    const Vector2 size = screen / scaleFactor_;
    if (!rt.sizeDelta().Equals(size)) rt.SetSizeDelta(size);

    if (!camera) {
        rt.SetRotation(Quaternion::identity);
        // The pivot is the centre, so half the screen size puts the lower left corner at the world
        // origin.
        rt.SetPosition(Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f));
        rt.SetLocalScale(Vector3(scaleFactor_, scaleFactor_, scaleFactor_));
        return;
    }
    const Transform& eye = camera->transform();
    // The height the camera sees at the plane. In perspective with a 60 degree field of view and
    // distance 100, that is 2 * 100 * tan(30°), about 115.5.
    const float worldHeight =
        camera->orthographic()
            ? 2.0f * camera->orthographicSize()
            : 2.0f * planeDistance_ * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    // World size of one canvas unit: with 115.5 visible, 1080 pixels and factor 2 it is about
    // 0.214, so the 540-unit height fills the view. A zero screen height falls back to 1 instead
    // of dividing by it.
    const float unit = screen.y > 0 ? worldHeight * scaleFactor_ / screen.y : 1.0f;
    rt.SetRotation(eye.rotation());
    rt.SetPosition(eye.position() + eye.forward() * planeDistance_);
    rt.SetLocalScale(Vector3(unit, unit, unit));
}

void Canvas::ForceUpdateCanvases() {
    if (auto* system = UICanvasSystem::Find()) system->UpdateLayouts();
}

}  // namespace engine
