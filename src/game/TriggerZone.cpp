/*
 * Keeps the target list in step with the physics callbacks: entering adds a collider once, leaving
 * removes it, and listeners are told after the list has changed.
 */
#include "src/game/TriggerZone.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace Quillmere {
namespace {

auto Find(std::vector<engine::Ref<engine::Collider>>& targets, const engine::Collider& collider) {
    // Matches by address. An entry whose collider was destroyed reads null, so it matches nothing
    // and stays until isEmpty drops it.
    return std::find_if(
        targets.begin(), targets.end(),
        [&](const engine::Ref<engine::Collider>& c) { return c.get() == &collider; });
}

}  // namespace

bool TriggerZone::isEmpty() {
    std::erase_if(targets, [](const engine::Ref<engine::Collider>& c) { return !c; });
    return targets.empty();
}

void TriggerZone::OnTriggerEnter(engine::Collider& other) {
    if (Find(targets, other) != targets.end()) return;
    targets.emplace_back(other);
    // Last: a listener may destroy the zone.
    onEnter.Invoke(other);
}

void TriggerZone::OnTriggerExit(engine::Collider& other) {
    const auto it = Find(targets, other);
    if (it != targets.end()) targets.erase(it);
    onExit.Invoke(other);
}

}  // namespace Quillmere
