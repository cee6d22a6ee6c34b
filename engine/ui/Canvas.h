#pragma once
// The root of a UI: the graphics below it are drawn together. A screen-space overlay canvas
// covers the screen: its RectTransform is sized to the screen divided by scaleFactor and scaled
// by scaleFactor, so its world space is screen pixels. A screen-space camera canvas does the same
// on a plane planeDistance in front of its camera (an overlay when it has no camera). A
// world-space canvas is a rectangle placed in the scene like any other object.
//
// Canvases draw in the order of sortingOrder (ties: the order they were enabled); within a
// canvas, graphics draw in hierarchy order, later siblings on top. A canvas below another canvas
// draws as part of it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/internal/CanvasHierarchy.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Canvas units per screen pixel's inverse: 2 draws everything twice as large. Set by a
    // CanvasScaler on the same object when there is one.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas& rootCanvas();
    // The mode that decides how the canvas is drawn: a camera canvas without a camera is an
    // overlay.
    bool drawsAsOverlay() const;
    // The camera events on this canvas are seen through: null for an overlay.
    Camera* eventCamera() const;

    RectTransform& rectTransform();

    // The objects and UI components below this canvas, brought in line with the hierarchy first.
    const CanvasHierarchy& hierarchy() {
        hierarchy_.Sync(gameObject());
        return hierarchy_;
    }

    // Brings a root screen-space canvas's rectangle in line with the screen (or camera) and its
    // scaler. The UI runs it every frame; code that reads rectangles right after changing the
    // screen calls it, or ForceUpdateCanvases.
    void UpdateLayout();
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    CanvasHierarchy hierarchy_;
};

}  // namespace engine
