#pragma once
// The scene-wide lighting settings of the current runtime; a new runtime starts from the
// defaults.

#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
public:
    // The light every lit surface gets from all around, before the directional lights.
    // Setting it makes the ambient flat again: the ground colour follows it.
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
    // The ambient of surfaces facing down, after SetAmbientLight; the sky's is ambientLight().
    static Color ambientGroundColor();
    static void SetAmbientGroundColor(const Color& color);
    // The silhouette light of lit surfaces (black: none) and how narrow it is (1 and up).
    static Color rimColor();
    static float rimPower();
    static void SetRimLight(const Color& color, float power);
};

}  // namespace engine
