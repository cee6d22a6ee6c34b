#pragma once
// Overrides for ParticleSystem::Emit: every value that is set replaces what the modules would
// give. Positions and velocities are in the system's simulation space. One record can be kept and
// reused; reset() a value to hand it back to the modules.

#include <cstdint>
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct EmitParams {
    std::optional<Vector3> position;
    // With a position set, the shape's offset (turned into the simulation space) is added to it.
    bool applyShapeToPosition = false;
    std::optional<Vector3> velocity;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<float> rotation;  // degrees
    std::optional<Color> startColor;
    std::optional<std::uint32_t> randomSeed;
};

}  // namespace engine
