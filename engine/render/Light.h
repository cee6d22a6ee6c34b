#pragma once
// A directional light: it shines along its transform's forward axis over the whole scene. Every
// enabled light on an active object lights the frame.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Light : public Behaviour {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white;
    float intensity_ = 1.0f;
};

}  // namespace engine
