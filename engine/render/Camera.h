#pragma once
// A view into the scene. The camera looks along its transform's forward axis (+z) with its up
// axis up. Coordinates it converts between:
//   world      the scene's space;
//   viewport   (0, 0) at the bottom-left of the camera's rect, (1, 1) at the top-right;
//   screen     pixels of the screen (Screen::width() x Screen::height()), origin bottom-left.
// In every converted point z is the distance in world units in front of the camera, measured
// along its forward axis; the ...ToWorldPoint conversions take it the same way.
//
// Camera::main() is the first enabled camera (in the order they were enabled) tagged
// "MainCamera".

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags {
    Skybox,      // there is no sky: cleared to the background colour like SolidColor
    SolidColor,  // colour and depth
    Depth,       // depth only
    Nothing
};

class Camera : public Behaviour {
public:
    static Camera* main();
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the height of the view in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Width over height: the pixel rect's unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }
    // Cameras draw in ascending depth, later ones over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& color) { background_ = color; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // Bit n renders layer n; -1 renders everything.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    // The viewport as a part of the screen, (0, 0, 1, 1) for all of it.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    // The viewport in screen pixels.
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int pixelWidth() const;
    int pixelHeight() const;

    // World to camera space, which looks down -z as GL does (the transform's scale is ignored).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to clip space, depth -1..1.
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float aspect_ = 0.0f;  // 0: from the pixel rect
    float depth_ = 0.0f;
    Color background_{0.192f, 0.302f, 0.475f, 0.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    int cullingMask_ = -1;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
