#include "engine/feedback/ScalePunchFeedback.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Mathf.h"

namespace engine {

void ScalePunchFeedback::OnPlay() {
    // A punch on a punch starts over from the original scale, not from the swollen one.
    if (punched_) return;
    Transform* t = target ? target.get() : &owner()->transform();
    punched_ = t;
    original_ = t->localScale();
}

void ScalePunchFeedback::OnUpdate(float t) {
    Transform* punched = punched_.get();
    if (!punched) return;
    // A sine under a linear fade: zero at both ends, so the swing starts and ends on the original.
    const float swing = std::sin(t * Mathf::PI * Mathf::Max(1.0f, oscillations)) * (1.0f - t);
    punched->SetLocalScale(original_ + punch * (swing * currentIntensity()));
}

void ScalePunchFeedback::Restore() {
    if (Transform* punched = punched_.get()) punched->SetLocalScale(original_);
    punched_.reset();
}

}  // namespace engine
