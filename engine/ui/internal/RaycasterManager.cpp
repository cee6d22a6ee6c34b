/*
 * Keeps raw raycaster pointers in the order they were added. Adding one twice has no effect, and a
 * raycaster has to be removed before it is destroyed, or its pointer dangles.
 */
#include "engine/ui/internal/RaycasterManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

RaycasterManager& RaycasterManager::Get() {
    return Runtime::Current().GetOrAddSystem<RaycasterManager>();
}

void RaycasterManager::AddRaycaster(BaseRaycaster* raycaster) {
    if (std::find(raycasters_.begin(), raycasters_.end(), raycaster) != raycasters_.end()) return;
    raycasters_.push_back(raycaster);
}

void RaycasterManager::RemoveRaycaster(BaseRaycaster* raycaster) {
    raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), raycaster),
                      raycasters_.end());
}

}  // namespace engine
