/*
 * Remembers the previous press target and finds the camera of the raycaster behind a hit.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/BaseRaycaster.h"

namespace engine {

void PointerEventData::SetPointerPress(GameObject* pressed) {
    // Setting the same object again must not overwrite lastPress_ with the current target.
    if (pointerPress_.get() == pressed) return;
    lastPress_ = pointerPress_;
    pointerPress_ = pressed;
}

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* module = pointerCurrentRaycast.module.get();
    return module ? module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* module = pointerPressRaycast.module.get();
    return module ? module->eventCamera() : nullptr;
}

}  // namespace engine
