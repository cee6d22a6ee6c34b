/*
 * Keeps the list of 2D colliders in step with the physics callbacks: entering adds a collider
 * once, leaving removes it, and listeners are told after the list has changed.
 */
#include "src/game/TriggerZone2D.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace Quillmere {
namespace {

auto Find(std::vector<engine::Ref<engine::Collider2D>>& targets,
          const engine::Collider2D& collider) {
    // Matches by address. An entry whose collider was destroyed reads null, so it matches nothing
    // and stays until isEmpty drops it.
    return std::find_if(
        targets.begin(), targets.end(),
        [&](const engine::Ref<engine::Collider2D>& c) { return c.get() == &collider; });
}

}  // namespace

bool TriggerZone2D::isEmpty() {
    std::erase_if(targets, [](const engine::Ref<engine::Collider2D>& c) { return !c; });
    return targets.empty();
}

void TriggerZone2D::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Find(targets, other) != targets.end()) return;
    targets.emplace_back(other);
    // Last: a listener may destroy the zone.
    onEnter.Invoke(other);
}

void TriggerZone2D::OnTriggerExit2D(engine::Collider2D& other) {
    const auto it = Find(targets, other);
    if (it != targets.end()) targets.erase(it);
    onExit.Invoke(other);
}

}  // namespace Quillmere
