#pragma once
// A tunable integer: a start value and the range it may take.

#include "src/util/MinMaxInt.h"

namespace Quillmere {

class IntSetting : public MinMaxInt {
public:
    int start = 0;

    IntSetting() = default;
    IntSetting(int aStart, int aMin, int aMax) : MinMaxInt(aMin, aMax), start(aStart) {}

    int Min() const { return min; }
    int Max() const { return max; }

    operator int() const { return start; }
};

}  // namespace Quillmere
