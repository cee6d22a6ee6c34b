#pragma once
// What TriggerZone and TriggerZone2D share, for either kind of collider: the colliders inside, in
// the order they entered, and the events raised as they come and go. A zone filters nothing
// itself: the physics layers and the colliders' set-up decide what can touch it. Owners read
// `targets` directly and skip entries that read null (destroyed) or lack what they look for.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Collider2D;
}  // namespace engine

namespace Quillmere {

template <typename ColliderT>
class BasicTriggerZone : public engine::Behaviour {
public:
    engine::Event<ColliderT&> onEnter;
    engine::Event<ColliderT&> onExit;
    std::vector<engine::Ref<ColliderT>> targets;

    // Drops the entries whose colliders were destroyed, then answers whether none is left.
    bool isEmpty();

protected:
    // Called by the zone's contact handlers. A collider listed already is not listed, nor
    // announced, twice; one that leaves is announced whether or not it was listed.
    void Enter(ColliderT& other);
    void Exit(ColliderT& other);
};

extern template class BasicTriggerZone<engine::Collider>;
extern template class BasicTriggerZone<engine::Collider2D>;

}  // namespace Quillmere
