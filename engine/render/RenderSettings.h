#pragma once
// The scene-wide lighting settings of the current runtime; a new runtime starts from the
// defaults.

#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
public:
    // The light every lit surface gets from all around, before the directional lights.
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
};

}  // namespace engine
