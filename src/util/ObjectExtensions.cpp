/*
 * Passes the flag on to the component's game object; the component itself is not changed here.
 */
#include "src/util/ObjectExtensions.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Quillmere {

void ObjectExtensions::SetActive(engine::Component& component, bool active) {
    component.gameObject().SetActive(active);
}

}  // namespace Quillmere
