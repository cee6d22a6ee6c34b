#pragma once
// A countdown or count-up value for a bar: every change of the current or the maximum value
// raises onLerpChange with where current stands between 0 and max.

#include "engine/core/Behaviour.h"
#include "src/game/Events.h"

namespace Quillmere {

class UITimer : public engine::Behaviour {
public:
    float max = 0.0f;
    float current = 0.0f;
    FloatEvent onLerpChange;

    float Max() const { return max; }
    void SetMax(float value);
    float Current() const { return current; }
    void SetCurrent(float value);
    // current between 0 and max, clamped to [0, 1]; 0 while max is 0.
    float LerpValue() const;
};

}  // namespace Quillmere
