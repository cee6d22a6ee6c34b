#pragma once
// The main settings of a particle system: its playback cycle, the start values each particle
// is born with, gravity, the simulation space and the particle budget. Times are in seconds of
// scaled game time, angles in degrees.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/particles/ParticleSystemEnums.h"

namespace engine {

struct MainModule {
    // Cycles shorter than this count as this long, so that a loop always makes progress.
    static constexpr float kMinDuration = 0.05f;

    float duration = 5.0f;
    bool loop = true;
    // Drawn once each time the system starts playing.
    MinMaxCurve startDelay = 0.0f;
    // The start values are evaluated at emission, over the cycle's progress (time / duration).
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startRotation = 0.0f;
    MinMaxGradient startColor = Color::white;
    // Scales the engine's fixed gravity of (0, -9.81, 0); it does not follow the physics setting.
    MinMaxCurve gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // The frame of the Custom space; without one the system simulates in its local space.
    Ref<Transform> customSimulationSpace;
    // Multiplies the frame time for this system alone.
    float simulationSpeed = 1.0f;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    bool playOnAwake = true;
    // The particle budget; emission beyond it is dropped.
    int maxParticles = 1000;
};

}  // namespace engine
