/*
 * Gives the filter a mesh of its own, copied from the shared one only when first asked for.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    // Both are tested because SetMesh with null sets the flag without a mesh.
    if (ownCopy_ && mesh_) return mesh_;
    auto copy = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    if (mesh_) copy->SetName(mesh_->name() + " Instance");
    mesh_ = std::move(copy);
    ownCopy_ = true;
    return mesh_;
}

}  // namespace engine
