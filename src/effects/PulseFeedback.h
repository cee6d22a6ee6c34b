#pragma once
// A feedback effect that starts a PulseEffect (a glow that swells and fades on a heal). The pulse
// runs on its own object; a play while it pulses is ignored there. It completes at once.

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackEffect.h"
#include "src/effects/PulseEffect.h"

namespace Quillmere {

class PulseFeedback : public engine::FeedbackEffect {
public:
    engine::Ref<PulseEffect> pulse;

protected:
    void OnPlay() override {
        if (PulseEffect* p = pulse.get()) p->Pulse();
    }
};

}  // namespace Quillmere
