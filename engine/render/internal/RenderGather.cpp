/*
 * Filters what renderers submit: a draw is kept only if its world box touches a frustum whose mask
 * shares a layer with it. Kept meshes wait in pending_ with their queue, distance and order, while
 * billboard vertices are already in the frame and are cut off again on rejection. The frame, view
 * and frustums have to be set before draws are added.
 */
#include "engine/render/internal/RenderGather.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {

Bounds RenderGather::ToWorld(const Matrix4x4& m, const Bounds& local) {
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    // Absolute matrix entries give the farthest reach of any corner along each world axis. A
    // quarter turn about z takes extents (1, 2, 3) to (2, 1, 3).
    const Vector3 reach(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                        std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                        std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
    Bounds world;
    world.center = c;
    world.extents = reach;
    return world;
}

bool RenderGather::Visible(const Bounds& bounds, std::uint32_t layerMask) const {
    for (const Frustum& f : frustums_) {
        if (!(f.cullingMask & layerMask)) continue;
        bool inside = true;
        for (const Plane& p : f.planes) {
            const float reach = std::fabs(p.normal.x) * bounds.extents.x +
                                std::fabs(p.normal.y) * bounds.extents.y +
                                std::fabs(p.normal.z) * bounds.extents.z;
            // Plane normals point into the frustum, so the box is out only when wholly behind one
            // plane. With reach 1, a centre at -0.5 stays and one at -1.5 is out. A box beyond a
            // frustum corner can still pass.
            if (p.GetDistanceToPoint(bounds.center) < -reach) {
                inside = false;
                break;
            }
        }
        if (inside) return true;
    }
    return false;
}

float RenderGather::ScreenSize(const Bounds& worldBounds) const {
    if (view_.pixelsPerUnit <= 0.0f) return Mathf::Infinity;
    const float diameter = 2.0f * worldBounds.extents.magnitude();
    if (view_.orthographic) return diameter * view_.pixelsPerUnit;
    const float depth = Vector3::Dot(worldBounds.center - view_.position, view_.forward);
    if (depth <= 0.5f * diameter) return Mathf::Infinity;
    // Extents (3, 4, 0) give a diameter of 10; at 100 pixels per unit and depth 20 that is 50
    // pixels.
    return diameter * view_.pixelsPerUnit / depth;
}

bool RenderGather::AddMesh(const Mesh& mesh, const Matrix4x4& model, const SurfaceParams& surface,
                           int renderQueue, int sortingOrder, std::uint32_t layerMask,
                           const Bounds& worldBounds) {
    if (mesh.triangles().empty() || !Visible(worldBounds, layerMask)) return false;
    PendingDraw& p = pending_.emplace_back();
    p.draw.mesh = mesh.detailLevels().empty() ? &mesh : &mesh.AtScreenSize(ScreenSize(worldBounds));
    p.draw.model = model;
    p.draw.surface = surface;
    p.draw.sortingOrder = sortingOrder;
    p.draw.layerMask = layerMask;
    p.queue = renderQueue;
    p.distance = view_.orthographic
                     ? Vector3::Dot(worldBounds.center - view_.position, view_.forward)
                     : (worldBounds.center - view_.position).magnitude();
    // Taken after the insertion, so orders start at 1 and rise with each kept mesh.
    p.order = static_cast<std::uint32_t>(pending_.size());
    addedAny_ = true;
    return true;
}

bool RenderGather::AddBillboards(const BillboardBatch& batch, const Bounds& worldBounds) {
    std::vector<BillboardVertex>& vertices = frame_->billboardVertices;
    if (batch.quadCount == 0 || !Visible(worldBounds, batch.layerMask)) {
        // Cuts back to where the batch began, so a batch must be closed before the next one writes
        // vertices.
        vertices.resize(batch.firstVertex);
        return false;
    }
    frame_->billboards.push_back(batch);
    addedAny_ = true;
    return true;
}

}  // namespace engine
