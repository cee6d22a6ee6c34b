#include "engine/feedback/CameraShakeFeedback.h"

#include <cmath>

#include "engine/camera/CameraRig.h"

namespace engine {

void CameraShakeFeedback::OnPlay() {
    CameraRig* target = rig ? rig.get() : CameraRig::main();
    if (!target) return;
    // A replay replaces the running shake rather than stacking a second one on it.
    if (CameraRig* previous = shaken_.get()) previous->StopShake(shake_);
    shaken_ = target;
    const float length = std::isinf(duration) ? 0.0f : duration;
    shake_ = target->Shake(amplitude * currentIntensity(), length, frequency);
}

void CameraShakeFeedback::OnStop() {
    if (CameraRig* target = shaken_.get()) target->StopShake(shake_);
    shaken_.reset();
    shake_ = 0;
}

}  // namespace engine
