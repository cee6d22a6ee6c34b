#pragma once
// Shakes a camera rig for the effect's duration: `amplitude` world units (times the intensity)
// fading to nothing. Without a rig it shakes the main one (CameraRig::main()), if there is one.
// Stopping the effect stops its shake.

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackEffect.h"

namespace engine {

class CameraRig;

class CameraShakeFeedback : public FeedbackEffect {
public:
    CameraShakeFeedback() { duration = 0.3f; }

    Ref<CameraRig> rig;
    float amplitude = 0.3f;
    float frequency = 20.0f;

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    Ref<CameraRig> shaken_;
    int shake_ = 0;
};

}  // namespace engine
