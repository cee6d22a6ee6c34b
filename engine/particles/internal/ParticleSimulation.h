#pragma once
// Steps every enabled particle system in the frame's animation phase. Particle systems add
// themselves when enabled and leave when disabled.

#include <vector>

#include "engine/core/RuntimeSystem.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public RuntimeSystem {
public:
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    int systemCount() const { return static_cast<int>(systems_.size()); }

    void OnAnimate(float deltaTime) override;

private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
