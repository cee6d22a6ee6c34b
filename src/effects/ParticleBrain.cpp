/*
 * Changes the settings through the system's main module, so the system must still exist.
 */
#include "src/effects/ParticleBrain.h"

namespace Quillmere {

void ParticleBrain::SetupForBursting() {
    engine::MainModule& m = main();
    m.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    m.playOnAwake = false;
    system->Stop();
}

}  // namespace Quillmere
