#pragma once
// Colours every vertex of its own instance of a mesh filter's mesh (which it gives back to the
// filter), for meshes drawn by a material that multiplies by vertex colours. Recolouring
// allocates nothing once the colour buffer has grown to the mesh.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Quillmere {

class VertexColorizer : public engine::Component {
public:
    engine::Ref<engine::MeshFilter> meshFilter;

    void Awake() override { TakeMesh(); }
    void SetColor(const engine::Color& color);

    // The last colour set.
    const engine::Color& PrevColor() const { return prevColor_; }

private:
    void TakeMesh();

    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Color32> colors_;
    engine::Color prevColor_;
};

}  // namespace Quillmere
