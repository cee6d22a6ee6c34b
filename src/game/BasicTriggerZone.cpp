/*
 * Keeps the list of colliders inside a zone in step with the contact events passed to it, then
 * tells the listeners. The list is changed before an event is raised, so a listener sees the new
 * contents.
 */
#include "src/game/BasicTriggerZone.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

namespace Quillmere {

template <typename ColliderT>
bool BasicTriggerZone<ColliderT>::isEmpty() {
    // Destroyed colliders read null: a list of A, null, B becomes A, B, order kept.
    std::erase_if(targets, [](const engine::Ref<ColliderT>& c) { return !c; });
    return targets.empty();
}

template <typename ColliderT>
void BasicTriggerZone<ColliderT>::Enter(ColliderT& other) {
    // Matches by address, so null entries never count as the collider.
    const auto listed = [&](const engine::Ref<ColliderT>& c) { return c.get() == &other; };
    if (std::find_if(targets.begin(), targets.end(), listed) != targets.end()) return;
    targets.emplace_back(other);
    // Last: a listener may destroy the zone.
    onEnter.Invoke(other);
}

template <typename ColliderT>
void BasicTriggerZone<ColliderT>::Exit(ColliderT& other) {
    const auto listed = [&](const engine::Ref<ColliderT>& c) { return c.get() == &other; };
    const auto it = std::find_if(targets.begin(), targets.end(), listed);
    if (it != targets.end()) targets.erase(it);
    onExit.Invoke(other);
}

// The member definitions live in this source file, so another collider type needs its own
// instantiation here.
template class BasicTriggerZone<engine::Collider>;
template class BasicTriggerZone<engine::Collider2D>;

}  // namespace Quillmere
