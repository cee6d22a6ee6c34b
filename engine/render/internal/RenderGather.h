#pragma once
// What renderers see while the render system gathers a frame: the view they face and sort for,
// and the calls that add their draws. Draws that no camera rendering their layer can see are
// dropped here, so a renderer only describes what it would draw.

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Mesh;

class RenderGather {
public:
    // The camera that billboards face and transparent draws are sorted for: the main camera
    // when it renders, else the first camera drawn.
    struct View {
        Vector3 position;
        Vector3 right{1, 0, 0};
        Vector3 up{0, 1, 0};
        Vector3 forward{0, 0, 1};
        bool orthographic = false;
        // Screen pixels a unit spans: at unit distance in front of a perspective camera, anywhere
        // before an orthographic one. 0 when there is no camera (every mesh at full detail).
        float pixelsPerUnit = 0;
    };
    const View& view() const { return view_; }

    // The world-space box around a local box placed by `model`.
    static Bounds ToWorld(const Matrix4x4& model, const Bounds& local);

    // The draw's size on screen, for choosing a mesh's detail level: the diameter in pixels of the
    // sphere round `worldBounds`, as the view's camera sees it (infinite when it reaches the
    // camera).
    float ScreenSize(const Bounds& worldBounds) const;

    // True when the draw was kept. It draws the mesh's detail level for its size on screen.
    bool AddMesh(const Mesh& mesh, const Matrix4x4& model, const SurfaceParams& surface,
                 int renderQueue, int sortingOrder, std::uint32_t layerMask,
                 const Bounds& worldBounds);

    // Billboard quads go straight into the frame: write four vertices per quad after
    // billboardVertices().size() (taken as the batch's first vertex), then close the batch.
    std::vector<BillboardVertex>& billboardVertices() { return frame_->billboardVertices; }
    // Keeps the batch when some camera sees `worldBounds`, otherwise takes its vertices back.
    bool AddBillboards(const BillboardBatch& batch, const Bounds& worldBounds);

private:
    friend class RenderSystem;

    struct Frustum {
        Plane planes[6];
        std::uint32_t cullingMask = ~0u;
    };
    struct PendingDraw {
        MeshDraw draw;
        int queue = 2000;
        float distance = 0;
        std::uint32_t order = 0;
    };

    bool Visible(const Bounds& bounds, std::uint32_t layerMask) const;

    RenderFrame* frame_ = nullptr;
    View view_;
    std::vector<Frustum> frustums_;
    std::vector<PendingDraw> pending_;
    bool addedAny_ = false;
};

}  // namespace engine
