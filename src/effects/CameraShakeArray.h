#pragma once
// A set of camera shakes picked by index (light hit, dash, slam, death), for events that carry
// an int. `shake` is the list of their names the editor picks from; nothing reads it at run time.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/effects/CameraShake.h"
#include "src/util/AutoEnum.h"

namespace Quillmere {

class CameraShakeArray : public engine::Component {
public:
    engine::Ref<CameraShake> cameraShake;
    std::vector<CameraShake::ShakeData> array;
    AutoEnum shake;

    // An index outside the array is logged and shakes nothing.
    void Shake(int index);
};

}  // namespace Quillmere
