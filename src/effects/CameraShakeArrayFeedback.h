#pragma once
// A feedback effect that plays one shake of a CameraShakeArray, picked by its index: a bundle
// names how strong its event is (a light hit, a dash, a slam, a death) and the array says what
// that strength looks like. It completes at once; the shake runs on the camera.

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackEffect.h"
#include "src/effects/CameraShakeArray.h"

namespace Quillmere {

class CameraShakeArrayFeedback : public engine::FeedbackEffect {
public:
    engine::Ref<CameraShakeArray> shakes;
    int index = 0;

protected:
    void OnPlay() override {
        if (CameraShakeArray* array = shakes.get()) array->Shake(index);
    }
};

}  // namespace Quillmere
