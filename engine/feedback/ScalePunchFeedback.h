#pragma once
// Punches a transform's local scale: it swells by up to `punch` (times the intensity) and swings
// through `oscillations` half-waves of fading size, ending exactly on the scale it had before,
// also when stopped early. Playing it again mid-punch starts over from that original scale.

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackEffect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

class ScalePunchFeedback : public FeedbackEffect {
public:
    ScalePunchFeedback() { duration = 0.3f; }

    // The player's own transform when unset.
    Ref<Transform> target;
    Vector3 punch = Vector3(0.2f, 0.2f, 0.2f);
    float oscillations = 2.0f;

protected:
    void OnPlay() override;
    void OnUpdate(float t) override;
    void OnStop() override { Restore(); }
    void OnComplete() override { Restore(); }

private:
    void Restore();

    Ref<Transform> punched_;
    Vector3 original_ = Vector3::one;
};

}  // namespace engine
