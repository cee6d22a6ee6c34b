#pragma once
// Emits single particles on demand at a point (a spark where a blade meets a shield), through
// one reused set of emission parameters, so that an emission allocates nothing. Positions are
// world positions: the system is meant to simulate in world space.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/particles/EmitParams.h"
#include "engine/particles/ParticleSystem.h"

namespace Quillmere {

class EasyEmitParticles : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> system;

    void EmitParticle(const engine::Vector3& worldPos);
    // Also turns the emission shape to `worldRot` (Euler angles), which later emissions keep.
    void EmitParticle(const engine::Vector3& worldPos, const engine::Vector3& worldRot);
    void EmitParticle(const engine::Transform& trans);

private:
    engine::EmitParams param_;
};

}  // namespace Quillmere
