/*
 * Turns the mesh of the object's filter into one draw per material slot. Both bounds() and
 * Gather() go through filter(), which caches the component, and both treat a missing filter or
 * mesh as nothing to draw. The matrix and world box are computed once and shared by the slots.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/internal/RenderGather.h"

namespace engine {

MeshFilter* MeshRenderer::filter() const {
    // Looked up again only while missing, so a filter added later is still found.
    if (MeshFilter* f = filter_.get()) return f;
    filter_ = GetComponent<MeshFilter>();
    return filter_.get();
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = filter();
    if (!f || !f->sharedMesh()) return Bounds(transform().position(), Vector3::zero);
    return RenderGather::ToWorld(transform().localToWorldMatrix(), f->sharedMesh()->bounds());
}

void MeshRenderer::Gather(RenderGather& gather) {
    const MeshFilter* f = filter();
    if (!f || !f->sharedMesh()) return;
    const Mesh& mesh = *f->sharedMesh();
    const Matrix4x4 model = transform().localToWorldMatrix();
    const Bounds world = RenderGather::ToWorld(model, mesh.bounds());
    // Without materials slot 0 is still submitted, so MaterialAt and ResolveSurface have to cope
    // with an empty list.
    const std::size_t passes = sharedMaterials().empty() ? 1 : sharedMaterials().size();
    SurfaceParams surface;
    for (std::size_t slot = 0; slot < passes; ++slot) {
        ResolveSurface(slot, surface);
        gather.AddMesh(mesh, model, surface, MaterialAt(slot).renderQueue(), sortingOrder(),
                       layerMask(), world);
    }
}

}  // namespace engine
