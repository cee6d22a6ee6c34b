/*
 * Expands live particles into camera-dependent quads on the CPU. Gather() picks two axes for the
 * render mode, turns them by each particle's rotation, and appends four vertices per particle to
 * the vertex list owned by the gather; a batch records where its run starts and how many quads it
 * has. Positions pass through SpaceOf(), which bounds() uses too, so both place particles alike. A
 * missing or empty system submits nothing.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/internal/RenderGather.h"

namespace engine {

namespace {

// Built on first use and then shared, so an edit to this material shows in the renderers that
// still use it.
const std::shared_ptr<Material>& ParticlesDefault() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Particles/Alpha Blended");
        m->SetName("Default-Particle");
        m->SetMainTexture(ParticleSystemRenderer::defaultParticleTexture());
        return m;
    }();
    return material;
}

// Where a point of the system's simulation space lies in the world.
struct SpaceToWorld {
    Vector3 origin;
    Quaternion rotation;
    bool identity = false;

    // Rotation and origin are applied but no scale, so scaling the frame does not spread the
    // particles.
    Vector3 operator()(const Vector3& p) const { return identity ? p : origin + rotation * p; }
};

SpaceToWorld SpaceOf(const ParticleSystem& ps) {
    const MainModule& main = ps.main();
    const Transform* frame = &ps.transform();
    switch (main.simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            return {Vector3::zero, Quaternion::identity, true};
        case ParticleSystemSimulationSpace::Custom:
            // A custom space without a transform falls back to the system's own.
            if (const Transform* custom = main.customSimulationSpace.get()) frame = custom;
            break;
        case ParticleSystemSimulationSpace::Local:
            break;
    }
    return {frame->position(), frame->rotation(), false};
}

}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() {
    SetSharedMaterial(ParticlesDefault());
}

const std::shared_ptr<Texture2D>& ParticleSystemRenderer::defaultParticleTexture() {
    static const std::shared_ptr<Texture2D> texture = [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<Texture2D>(kSize, kSize, Color32{255, 255, 255, 0});
        t->SetName("Default-Particle");
        t->SetWrapMode(TextureWrapMode::Clamp);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Maps pixel centres to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so the
                // spot is symmetric about the middle of the texture.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                const float fade = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                // A smoothstep of the distance from the edge: fade 0.5 gives alpha 0.5, while 0.25
                // gives about 0.16, so the rim has no visible line. Corners lie further out than 1
                // and clamp to zero.
                t->SetPixel(x, y, Color(1, 1, 1, fade * fade * (3.0f - 2.0f * fade)));
            }
        }
        return t;
    }();
    return texture;
}

ParticleSystem* ParticleSystemRenderer::system() const {
    if (ParticleSystem* ps = system_.get()) return ps;
    system_ = GetComponent<ParticleSystem>();
    return system_.get();
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) return Bounds(transform().position(), Vector3::zero);
    const SpaceToWorld toWorld = SpaceOf(*ps);
    // Seeded with a particle's position, since a default box could pull in a point where no
    // particle is.
    Bounds b(toWorld(ps->particles().front().position), Vector3::zero);
    for (const Particle& p : ps->particles()) {
        const float half = 0.5f * p.GetCurrentSize(*ps);
        const Vector3 c = toWorld(p.position);
        b.Encapsulate(c - Vector3(half, half, half));
        b.Encapsulate(c + Vector3(half, half, half));
    }
    return b;
}

void ParticleSystemRenderer::Gather(RenderGather& gather) {
    const ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) return;
    SurfaceParams surface;
    ResolveSurface(0, surface);

    const RenderGather::View& view = gather.view();
    Vector3 right = view.right, up = view.up;
    switch (renderMode_) {
        case ParticleSystemRenderMode::Billboard:
            break;
        case ParticleSystemRenderMode::HorizontalBillboard:
            right = Vector3::right;
            up = Vector3::forward;
            break;
        case ParticleSystemRenderMode::VerticalBillboard: {
            // Dropping y keeps the quad upright when the camera rolls. If the camera's right axis
            // points straight up or down nothing is left to normalize, hence the fallback to the
            // world's right.
            const Vector3 flat(view.right.x, 0.0f, view.right.z);
            right = flat.sqrMagnitude() > 1e-8f ? flat.normalized() : Vector3::right;
            up = Vector3::up;
            break;
        }
    }

    std::vector<BillboardVertex>& out = gather.billboardVertices();
    BillboardBatch batch;
    batch.texture = surface.texture;
    batch.blend = surface.blend;
    batch.layerMask = layerMask();
    // Taken before the pushes below: the list may already hold other batches' vertices.
    batch.firstVertex = static_cast<std::uint32_t>(out.size());
    const SpaceToWorld toWorld = SpaceOf(*ps);
    // An inverted box that the first particle replaces; the early return on an empty system
    // guarantees there is one.
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    for (const Particle& p : ps->particles()) {
        const float half = 0.5f * p.GetCurrentSize(*ps);
        const Vector3 centre = toWorld(p.position);
        const float angle = p.rotation * Mathf::Deg2Rad;
        const float c = std::cos(angle), s = std::sin(angle);
        // Turns both axes within the quad's plane. At 90 degrees r becomes up * half and u becomes
        // -right * half, so the quad keeps its shape and its facing.
        const Vector3 r = (right * c + up * s) * half;
        const Vector3 u = (up * c - right * s) * half;
        const Color32 colour = p.GetCurrentColor(*ps) * surface.color;
        // Corners go round from lower left in uv order, and quadCount relies on exactly four per
        // particle.
        out.push_back({centre - r - u, {0, 0}, colour});
        out.push_back({centre + r - u, {1, 0}, colour});
        out.push_back({centre + r + u, {1, 1}, colour});
        out.push_back({centre - r + u, {0, 1}, colour});
        // The factor is just over the square root of 2: with half = 1 a corner lies 1.4142 from
        // the centre, so the box holds the quad at any angle.
        const float diagonal = half * 1.4143f;  // a turned quad reaches into its corners
        const Vector3 reach(diagonal, diagonal, diagonal);
        lo = Vector3::Min(lo, centre - reach);
        hi = Vector3::Max(hi, centre + reach);
        ++batch.quadCount;
    }
    Bounds world;
    world.SetMinMax(lo, hi);
    gather.AddBillboards(batch, world);
}

}  // namespace engine
