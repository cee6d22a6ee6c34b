#pragma once
// A trigger volume that keeps the colliders inside it, in the order they entered (see
// BasicTriggerZone).

#include "src/game/BasicTriggerZone.h"
#include "src/game/Events.h"

namespace Quillmere {

class TriggerZone : public BasicTriggerZone<engine::Collider> {
public:
    void OnTriggerEnter(engine::Collider& other) override { Enter(other); }
    void OnTriggerExit(engine::Collider& other) override { Exit(other); }
};

}  // namespace Quillmere
