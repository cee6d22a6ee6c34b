#pragma once
// Makes a system's particles home in on a target (coins flying to the warrior): late in every
// frame each live particle is pulled towards the target by `force` units a second squared, and
// one that comes within dieDistance dies (none die while dieDistance is 0 or less). diff,
// minDistance and mag show the last offsets computed: the last particle's, and the nearest
// particle's with its length. The particle buffer is kept, so a frame allocates nothing.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"

namespace Quillmere {

class ParticleSeek : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float force = 10.0f;
    float dieDistance = 1.0f;
    engine::Ref<engine::ParticleSystem> system;
    engine::Vector3 diff = engine::Vector3::zero;
    engine::Vector3 minDistance = engine::Vector3::zero;
    float mag = 0.0f;

    void LateUpdate() override;

private:
    // The target's position in the system's simulation space. Throws std::invalid_argument for a
    // space it does not know.
    engine::Vector3 TargetInSimulationSpace(const engine::ParticleSystem& ps) const;

    std::vector<engine::Particle> particles_;
};

}  // namespace Quillmere
