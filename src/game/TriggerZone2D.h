#pragma once
// TriggerZone's twin for 2D contacts (the XY plane): keeps the 2D colliders inside it, in the
// order they entered, and filters nothing itself. Owners read `targets` directly and skip entries
// that read null (destroyed) or lack what they look for.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/game/Events.h"

namespace Quillmere {

class TriggerZone2D : public engine::Behaviour {
public:
    Collider2DEvent onEnter;
    Collider2DEvent onExit;
    std::vector<engine::Ref<engine::Collider2D>> targets;

    // Drops the entries whose colliders were destroyed, then answers whether none is left.
    bool isEmpty();

    // A collider listed already is not listed, nor announced, twice.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Announced whether or not the collider was listed.
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace Quillmere
