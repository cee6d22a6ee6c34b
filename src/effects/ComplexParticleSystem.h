#pragma once
// The base of effects made of several particle systems (an object and its children, each a layer
// of one explosion) driven together for requests of type T.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "src/effects/ParticleBrain.h"

namespace Quillmere {

template <typename T>
class ComplexParticleSystem : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> systems;
    std::vector<ParticleBrain> brains;

    // Every particle system on this object and below it, inactive ones included.
    void Get() {
        found_.clear();
        gameObject().GetComponentsInChildren(found_, true);
        systems.assign(found_.begin(), found_.end());
    }

protected:
    ComplexParticleSystem() = default;

private:
    std::vector<engine::ParticleSystem*> found_;
};

}  // namespace Quillmere
