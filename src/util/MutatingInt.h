#pragma once
// An int that wanders at random inside a range by at most `mutationStep` per step.

#include "src/util/MinMaxInt.h"

namespace Quillmere {

class MutatingInt {
public:
    MinMaxInt range;
    int mutationStep = 1;
    int value = 0;

    MutatingInt(int aMin, int aMax, int aMaxStep = 1) : range(aMin, aMax), mutationStep(aMaxStep) {}

    // A draw from the range, limited to value ± mutationStep; stored and returned.
    int Mutate();
};

}  // namespace Quillmere
