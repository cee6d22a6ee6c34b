#pragma once
// Tints each particle's start colour over its life (the gradient runs from 0 at birth to 1 at
// death). Read through Particle::GetCurrentColor.

#include "engine/particles/MinMaxGradient.h"

namespace engine {

struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color = Color::white;
};

}  // namespace engine
