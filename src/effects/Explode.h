#pragma once
// Blows an object's pieces apart (a shattered enemy): shows the loose pieces and turns the
// bodies loose, pushed away from where this component stood at start-up, explosionForce strong
// at the centre and nothing at explosionRadius. With autoStart it explodes as soon as it starts.
// A pooled explosion, shown again somewhere else, takes its new place as the origin first
// (TakeOrigin), or its pieces would fly from where it first started.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace Quillmere {

class Explode : public engine::Behaviour {
public:
    float explosionForce = 1.0f;
    float explosionRadius = 1.0f;
    std::vector<engine::Ref<engine::Rigidbody>> rigidBodies;
    std::vector<engine::Ref<engine::GameObject>> particles;
    bool autoStart = false;

    void Start() override;
    void Explosion();
    // The origin becomes where the component stands now.
    void TakeOrigin();
    const engine::Vector3& origin() const { return explodeOrigin_; }

private:
    engine::Vector3 explodeOrigin_ = engine::Vector3::zero;
};

}  // namespace Quillmere
