/*
 * Holds plain pointers to the enabled systems and steps them in turn; OnDisable must remove a
 * system before it goes away.
 */
#include "engine/particles/internal/ParticleSimulation.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"

namespace engine {

// Adding a system twice has no effect, so none is stepped twice in a frame.
void ParticleSimulation::Add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end())
        systems_.push_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    auto it = std::find(systems_.begin(), systems_.end(), &system);
    if (it == systems_.end()) return;
    // Systems simulate independently, so their order does not matter.
    *it = systems_.back();
    systems_.pop_back();
}

void ParticleSimulation::OnAnimate(float deltaTime) {
    for (ParticleSystem* system : systems_)
        system->Simulate(deltaTime);
}

}  // namespace engine
