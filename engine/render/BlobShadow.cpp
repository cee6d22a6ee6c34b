/*
 * Draws a flat disc at ground height under an object, fainter the further the object is from the
 * ground. Gather takes the opacity from currentOpacity, skips a disc that would not show, and
 * submits the shared mesh with the matrix from Model. The mesh and the starting material are
 * created on first use and shared by all shadows.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/internal/RenderGather.h"

namespace engine {

namespace {

const std::shared_ptr<Mesh>& ShadowDisc() {
    static const std::shared_ptr<Mesh> disc = Primitives::Disc(24);
    return disc;
}

const std::shared_ptr<Material>& ShadowMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Particles/Alpha Blended");
        m->SetName("Blob-Shadow");
        m->SetColor(Color::black);
        m->SetMainTexture(ParticleSystemRenderer::defaultParticleTexture());
        return m;
    }();
    return material;
}

}  // namespace

BlobShadow::BlobShadow() {
    SetSharedMaterial(ShadowMaterial());
}

BlobShadow& BlobShadow::AddTo(GameObject& go, float radius, float opacity) {
    auto& shadow = go.AddComponent<BlobShadow>();
    shadow.SetRadius(radius);
    shadow.SetOpacity(opacity);
    return shadow;
}

float BlobShadow::currentOpacity() const {
    const float height = transform().position().y - groundHeight_;
    // A fade distance of 0 or less shows the disc only on the ground's own side.
    const auto fade = [](float distance, float over) {
        if (distance <= 0.0f) return 1.0f;
        return over <= 0.0f ? 0.0f : Mathf::Clamp01(1.0f - distance / over);
    };
    // One of the two fades is always 1, as height and -height cannot both be positive. With the
    // defaults, 1.5 above the ground gives 0.5 * (1 - 1.5 / 3) * 1 = 0.25; 0.25 below it gives 0.5
    // * 1 * 0.75 = 0.375.
    return Mathf::Clamp01(opacity_) * fade(height, fadeHeight_) * fade(-height, sinkDepth_);
}

Matrix4x4 BlobShadow::Model() const {
    const Vector3 p = transform().position();
    const float diameter = 2.0f * radius_;
    // The object's rotation and scale are left out, so the disc stays level when its object tilts.
    return Matrix4x4::TRS({p.x, groundHeight_ + kLift, p.z}, Quaternion::identity,
                          {diameter, 1.0f, diameter});
}

Bounds BlobShadow::bounds() const {
    return RenderGather::ToWorld(Model(), ShadowDisc()->bounds());
}

void BlobShadow::Gather(RenderGather& gather) {
    const float alpha = currentOpacity();
    if (alpha <= 0.0f || radius_ <= 0.0f) return;
    SurfaceParams surface;
    ResolveSurface(0, surface);
    // Fades this draw's values only; writing to the shared material would fade the other shadows
    // too.
    surface.color.a *= alpha;
    const Matrix4x4 model = Model();
    gather.AddMesh(*ShadowDisc(), model, surface, MaterialAt(0).renderQueue(), sortingOrder(),
                   layerMask(), RenderGather::ToWorld(model, ShadowDisc()->bounds()));
}

}  // namespace engine
