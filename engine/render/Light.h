#pragma once
// A directional light: it shines along its transform's forward axis over the whole scene. Every
// enabled light on an active object lights the frame. The first one with soft shadows is the key
// light: the renderer draws a shadow map for it over what casts shadows in view.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightShadows { None, Soft };

class Light : public Behaviour {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    // 0 to 1: how dark the shadows are, as a share of this light taken away.
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength);

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
};

}  // namespace engine
