/*
 * Looks up a shake by index and passes it to the referenced CameraShake; without one, the call
 * returns before the index is even checked.
 */
#include "src/effects/CameraShakeArray.h"

#include "src/util/DevLog.h"

namespace Quillmere {

void CameraShakeArray::Shake(int index) {
    CameraShake* target = cameraShake.get();
    if (!target) return;
    // The index is tested while still signed, since -1 cast to size_t would become a huge
    // position.
    if (index < 0 || index >= static_cast<int>(array.size())) {
        DevLog::Log(this, DevLog::LogType::Error, "CameraShakeArray",
                    "No shake at index {0} of {1}", index, static_cast<int>(array.size()));
        return;
    }
    target->Shake(array[static_cast<std::size_t>(index)]);
}

}  // namespace Quillmere
