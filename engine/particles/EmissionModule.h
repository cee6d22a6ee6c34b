#pragma once
// Emission while the system plays: a steady rate (evaluated over the cycle's progress) and
// bursts at set times of the cycle.

#include <vector>

#include "engine/particles/Burst.h"
#include "engine/particles/MinMaxCurve.h"

namespace engine {

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
};

}  // namespace engine
