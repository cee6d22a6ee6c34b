#include "src/effects/VertexColorizer.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Quillmere {

void VertexColorizer::TakeMesh() {
    engine::MeshFilter* filter = meshFilter.get();
    if (!filter || mesh_) return;
    mesh_ = filter->mesh();
    filter->SetMesh(mesh_);
}

void VertexColorizer::SetColor(const engine::Color& color) {
    prevColor_ = color;
    // A filter named after creation (a scene built in code) hands its mesh over here.
    TakeMesh();
    if (!mesh_) return;
    const engine::Color32 packed = color;
    const std::size_t vertices = mesh_->vertices().size();
    if (static_cast<std::size_t>(mesh_->vertexCount()) != vertices) {
        engine::Debug::Log("something is wrong");
    }
    mesh_->GetColors(colors_);
    if (colors_.size() != vertices) colors_.resize(vertices);
    std::fill(colors_.begin(), colors_.end(), packed);
    mesh_->SetColors(colors_);
}

}  // namespace Quillmere
