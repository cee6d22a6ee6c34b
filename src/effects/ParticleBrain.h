#pragma once
// A handle on a particle system for starters that burst it by hand: the system, its main module
// and its transform, and the set-up for bursting (world space, so that particles stay where they
// were emitted while the system moves on to the next point; not playing by itself).

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/particles/ParticleSystem.h"

namespace Quillmere {

class ParticleBrain {
public:
    explicit ParticleBrain(engine::ParticleSystem& sys)
        : system(&sys), transform(&sys.transform()) {}
    virtual ~ParticleBrain() = default;

    engine::Ref<engine::ParticleSystem> system;
    engine::Ref<engine::Transform> transform;
    // The system's main module; the system must still exist.
    engine::MainModule& main() const { return system->main(); }

    // World space, no play on creation, stopped.
    virtual void SetupForBursting();

    engine::Color StartColor() const { return main().startColor.color(); }
    void SetStartColor(const engine::Color& color) { main().startColor = color; }
    engine::MinMaxGradient StartGradient() const { return main().startColor; }
    void SetStartGradient(const engine::MinMaxGradient& gradient) { main().startColor = gradient; }
};

}  // namespace Quillmere
