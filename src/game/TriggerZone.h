#pragma once
// A trigger volume that keeps the colliders inside it, in the order they entered. It filters
// nothing itself: the physics layers and the colliders' set-up decide what can touch it. Owners
// read `targets` directly and skip entries that read null (destroyed) or lack what they look for.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/game/Events.h"

namespace Quillmere {

class TriggerZone : public engine::Behaviour {
public:
    ColliderEvent onEnter;
    ColliderEvent onExit;
    std::vector<engine::Ref<engine::Collider>> targets;

    // Drops the entries whose colliders were destroyed, then answers whether none is left.
    bool isEmpty();

    // A collider listed already is not listed, nor announced, twice.
    void OnTriggerEnter(engine::Collider& other) override;
    // Announced whether or not the collider was listed.
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Quillmere
