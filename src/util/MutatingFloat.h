#pragma once
// A float that drifts at random inside a range: a flicker's intensity, an idle sway. Mutate jumps
// part of the way to a new draw at once; MutateOverTime glides towards a goal at `speed` units per
// second and picks the next goal when it gets there.

#include <limits>

#include "src/util/MinMaxFloat.h"

namespace Quillmere {

class MutatingFloat {
public:
    MinMaxFloat range;
    // The share of the way from the value to a new draw that a step covers, 0..1.
    float mutation = 1.0f;
    float value = 0.0f;
    // The goal of MutateOverTime; not-a-number until one is picked.
    float newValue = std::numeric_limits<float>::quiet_NaN();
    float speed = 1.0f;

    MutatingFloat(float aMin, float aMax, float aStepFactor = 1.0f)
        : range(aMin, aMax), mutation(aStepFactor) {}

    float Mutate();
    float MutateGoal();
    // Without a goal yet (the first call), one is picked first.
    float MutateOverTime();

    float GetValue() const { return value; }
    operator float() const { return value; }

private:
    float Draw() const;
};

}  // namespace Quillmere
