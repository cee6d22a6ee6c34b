#pragma once
// Swells its object's scale along pulseCurve: scale = 1 + pulseCurve(t) * animationScale as t
// runs from 0 to 1 at animationSpeed a second, once, or over and over with `loop`. A pulse asked
// for while one runs is ignored.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace Quillmere {

class PulseEffect : public engine::Behaviour {
public:
    // Pulses a second; a pulse at 0 never ends.
    float animationSpeed = 1.0f;
    engine::AnimationCurve pulseCurve;
    float animationScale = 1.0f;
    bool loop = false;

    void Pulse();
    // Read from the routine itself: a pulse cut short by hiding the object has ended, and the
    // next Pulse is not refused.
    bool IsPulsing() const { return routine_.isRunning(); }

private:
    engine::Routine Pulsing();

    engine::Coroutine routine_;
};

}  // namespace Quillmere
