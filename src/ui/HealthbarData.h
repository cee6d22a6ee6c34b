#pragma once
// The look of one enemy template's health bar, set per template in the editor.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

struct HealthbarData {
    engine::Color color = engine::Color::white;
    // From the bar's socket, in world units.
    engine::Vector3 worldOffset = engine::Vector3::zero;
    bool hideWhenFull = false;
    bool hideWhenEmpty = false;
};
