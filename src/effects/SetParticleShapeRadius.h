#pragma once
// Sizes a particle system's emission shape from events carrying a float (a ring that grows with
// a charge).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace Quillmere {

class SetParticleShapeRadius : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> system;

    void SetRadius(float radius) {
        if (engine::ParticleSystem* ps = system.get()) ps->shape().radius = radius;
    }
    void SetRadiusThickness(float thick) {
        if (engine::ParticleSystem* ps = system.get()) ps->shape().radiusThickness = thick;
    }
};

}  // namespace Quillmere
