#pragma once
// Draws the live particles of the ParticleSystem on its object as quads, one billboard batch per
// renderer with four vertices per particle, each the particle's current size and colour (times
// the material's colour) and turned by its rotation. It starts with a shared
// "Particles/Alpha Blended" material that shows a soft round spot.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;
class Texture2D;

enum class ParticleSystemRenderMode {
    Billboard,            // faces the camera
    HorizontalBillboard,  // lies flat, facing up
    VerticalBillboard,    // faces the camera but stays upright
};

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();

    ParticleSystemRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(ParticleSystemRenderMode mode) { renderMode_ = mode; }

    // White, fading out from the centre to the edge.
    static const std::shared_ptr<Texture2D>& defaultParticleTexture();

    // Around the live particles; an empty box at the object when there are none.
    Bounds bounds() const override;

protected:
    void Gather(RenderGather& gather) override;

private:
    ParticleSystem* system() const;

    ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
    mutable Ref<ParticleSystem> system_;
};

}  // namespace engine
