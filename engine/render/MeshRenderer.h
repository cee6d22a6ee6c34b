#pragma once
// Draws the mesh of the MeshFilter on its object, once per material.

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    // The filter's mesh bounds in world space; an empty box at the object without a mesh.
    Bounds bounds() const override;

protected:
    void Gather(RenderGather& gather) override;

private:
    MeshFilter* filter() const;

    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
