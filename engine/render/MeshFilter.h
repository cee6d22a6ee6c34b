#pragma once
// Holds the mesh a MeshRenderer on the same object draws. `sharedMesh` may be shared with other
// filters (the built-in primitives are); `mesh()` gives this filter its own copy on first use, to
// edit without touching anyone else's.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ownCopy_ = false;
    }
    // This filter's own mesh: a copy of the shared one (an empty mesh when there is none) made
    // on first use, with an id of its own.
    const std::shared_ptr<Mesh>& mesh();
    // Takes `mesh` as this filter's own without copying it.
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ownCopy_ = true;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownCopy_ = false;
};

}  // namespace engine
