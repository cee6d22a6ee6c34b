/*
 * Hands out the objects in rotation: OnEnable hides them all and resets the index, NewTimedObject
 * advances it and starts that object, and Done hides a finished one.
 */
#include "src/effects/TimedObjectsManager.h"

#include "engine/core/GameObject.h"
#include "src/effects/AnimateRandomly.h"

namespace Quillmere {

using engine::Vector3;

void TimedObjectsManager::OnEnable() {
    for (const auto& ref : animatedObjects) {
        if (AnimateRandomly* a = ref.get()) a->gameObject().SetActive(false);
    }
    lastActive_ = 0;
}

void TimedObjectsManager::NewTimedObject() {
    if (animatedObjects.empty()) return;
    // The index advances before use, so with three objects the order after enabling is 1, 2, 0. An
    // object still running when its turn comes round is restarted.
    lastActive_ = (lastActive_ + 1) % static_cast<int>(animatedObjects.size());
    AnimateRandomly* next = animatedObjects[static_cast<std::size_t>(lastActive_)].get();
    // An empty slot still uses up its turn.
    if (!next) return;
    // Off and on again: whatever plays when the object is shown starts over.
    next->gameObject().SetActive(false);
    next->gameObject().SetActive(true);
    const engine::Transform* at = spawnPos ? spawnPos.get() : &transform();
    next->Init(*this, at->position(), Vector3::zero, Vector3::one);
}

void TimedObjectsManager::Done(AnimateRandomly& completedAnim) {
    completedAnim.gameObject().SetActive(false);
}

}  // namespace Quillmere
