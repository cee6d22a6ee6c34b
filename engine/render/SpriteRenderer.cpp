/*
 * Turns a sprite into one mesh draw per material slot, using the same flipped model matrix for the
 * quad and for its world bounds; without a sprite it draws nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/internal/RenderGather.h"

namespace engine {

namespace {

const std::shared_ptr<Material>& SpritesDefault() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Sprites/Default");
        m->SetName("Sprites-Default");
        return m;
    }();
    return material;
}

}  // namespace

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(SpritesDefault());
}

Matrix4x4 SpriteRenderer::Model() const {
    // The flip is applied before the object's own transform, so it mirrors around the sprite's
    // pivot. One flip makes the determinant negative, two cancel out.
    return transform().localToWorldMatrix() *
           Matrix4x4::Scale({flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f, 1.0f});
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Bounds(transform().position(), Vector3::zero);
    return RenderGather::ToWorld(Model(), sprite_->bounds());
}

void SpriteRenderer::Gather(RenderGather& gather) {
    if (!sprite_) return;
    const Matrix4x4 model = Model();
    const Bounds world = RenderGather::ToWorld(model, sprite_->bounds());
    SurfaceParams surface;
    // An empty material list still gives one pass.
    const std::size_t passes = sharedMaterials().empty() ? 1 : sharedMaterials().size();
    for (std::size_t slot = 0; slot < passes; ++slot) {
        ResolveSurface(slot, surface);
        // Must follow ResolveSurface, whose texture is replaced and whose colour is multiplied by
        // the tint.
        surface.texture = sprite_->texture().get();
        surface.color *= color_;
        gather.AddMesh(*sprite_->mesh(), model, surface, MaterialAt(slot).renderQueue(),
                       sortingOrder(), layerMask(), world);
    }
}

}  // namespace engine
