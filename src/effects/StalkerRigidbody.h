#pragma once
// A follower that moves a physics body, in every physics step instead of late in the frame: the
// body sweeps to each new position (and pushes what is in its way), except with Instant, which
// places the object's transform at once.

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "src/effects/Stalker.h"

namespace Quillmere {

class StalkerRigidbody : public Stalker {
public:
    engine::Ref<engine::Rigidbody> physicsBody;

    engine::Vector3 position() const override;
    void SetPosition(const engine::Vector3& value) override;
    void LateUpdate() override {}
    void FixedUpdate() override { UpdateMovement(); }
};

}  // namespace Quillmere
