#pragma once
// Draws the UI: every frame it lays out the screen-space canvases for the current screen, and when
// the render system gathers a frame it adds every enabled canvas's graphics to the frame's UI
// vertices and batches.
//
// Canvases go in drawing order: those placed in the world (world-space canvases, and
// screen-space camera canvases, which are drawn on a plane in front of their camera) first, then
// the overlays; each group by sortingOrder, ties in the order the canvases were enabled. Within
// a canvas graphics go in hierarchy order, so later siblings cover earlier ones. Consecutive
// graphics that sample the same texture with the same clipping share a batch. Overlay vertices
// are screen pixels, the others world units.
//
// Only graphics that are dirty, or whose rectangle changed, rebuild their geometry; the rest are
// transformed from what they kept. Buffers keep their capacity, so a steady UI allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/FrameContributor.h"

namespace engine {

class Camera;
class Canvas;
class CanvasHierarchy;
class Graphic;
class RenderSystem;
class Texture2D;
struct RenderFrame;

class UICanvasSystem final : public RuntimeSystem, public FrameContributor {
public:
    // Adds the system (and registers it with the render system) on first use.
    static UICanvasSystem& Get();
    // The current runtime's system, or null when nothing has used the UI yet.
    static UICanvasSystem* Find();

    UICanvasSystem();
    ~UICanvasSystem() override;
    UICanvasSystem(const UICanvasSystem&) = delete;
    UICanvasSystem& operator=(const UICanvasSystem&) = delete;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    void UpdateLayouts();
    void OnFrameStart() override;
    void Contribute(RenderFrame& frame) override;

    // Graphics whose geometry the last Contribute rebuilt.
    int lastRebuildCount() const { return lastRebuildCount_; }

private:
    struct DrawItem {
        Graphic* graphic;
        Matrix4x4 matrix;
        float alpha;
        bool worldSpace;
        bool clip;
        Rect clipRect;
        // The graphic's rectangle as the walk found it; unknown without a RectTransform.
        bool rectKnown;
        Rect rect;
    };
    struct WalkState {
        float alpha;
        bool worldSpace;
        bool clip;
        Rect clipRect;
        const Camera* camera;
    };

    void SortCanvases();
    void Collect(const CanvasHierarchy& hierarchy, int index, const Matrix4x4& parent,
                 const Rect& parentRect, WalkState state, int& depth);
    void Emit(const DrawItem& item, RenderFrame& frame);
    // Adds the graphic's indices [begin, end) as drawn with `texture`, joining the last batch
    // when it matches.
    static void AddBatch(const DrawItem& item, RenderFrame& frame, std::uint32_t baseVertex,
                         std::uint32_t begin, std::uint32_t end, const Texture2D* texture,
                         bool distanceField);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<DrawItem> items_;
    RenderSystem* render_ = nullptr;
    int lastRebuildCount_ = 0;
};

}  // namespace engine
