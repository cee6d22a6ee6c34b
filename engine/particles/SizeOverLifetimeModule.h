#pragma once
// Scales each particle's start size over its life (the curve's time runs from 0 at birth to 1 at
// death). Read through Particle::GetCurrentSize.

#include "engine/particles/MinMaxCurve.h"

namespace engine {

struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1.0f;
};

}  // namespace engine
