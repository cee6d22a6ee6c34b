#pragma once
// Blends the colours of a set of renderers and a camera's background to a palette over
// cycleLerpTime seconds: the regular palettes by index (wrapping both ways), or the boss palette.
// A sprite renderer takes its colour directly, any other renderer as its material's colour.
// Renderers that are gone, and indices the palette has no colour for (which get white), are
// reported through the developer log and the blend goes on.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Quillmere {

class PaletteCycler : public engine::Behaviour {
public:
    struct Palette {
        // One per affected renderer, by index.
        std::vector<engine::Color> rendererColors;
        engine::Color camColor;

        Palette() = default;
        Palette(std::vector<engine::Color> colors, const engine::Color& camera)
            : rendererColors(std::move(colors)), camColor(camera) {}
    };

    std::vector<Palette> regularPalettes;
    Palette bossPalette;
    float cycleLerpTime = 1.0f;
    bool includeCamera = true;
    engine::Ref<engine::Camera> backgroundCamera;
    std::vector<engine::Ref<engine::Renderer>> affectedRenderers;

    void CycleRegular(int index);
    void CycleBoss();
    // Sets the palette at once.
    void SetPalette(const Palette& palette);

    bool IsBlending() const { return blend_.isRunning(); }

private:
    void BlendTo(const Palette& target);
    engine::Routine Blend();
    engine::Color CurrentColor(engine::Renderer& renderer);

    // Kept between blends so that a blend allocates only while they grow.
    std::vector<engine::Color> from_;
    Palette target_;
    Palette between_;
    engine::Coroutine blend_;
};

}  // namespace Quillmere
