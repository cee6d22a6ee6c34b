/*
 * Logs the owning object's name on Awake, with that object as the entry's context, in any build.
 */
#include "src/util/DebugOnly.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Quillmere {

void DebugOnly::Awake() {
    engine::Debug::Log("[Debug Only] object '" + gameObject().name() +
                           "' is present and enabled in this build.",
                       &gameObject());
}

}  // namespace Quillmere
