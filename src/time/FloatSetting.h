#pragma once
// A tunable float: a start value and the range it may take. The start is stored as edited;
// Start() is the value to use, the conversion the raw one.

#include "engine/math/Mathf.h"
#include "src/util/MinMaxFloat.h"

namespace Quillmere {

class FloatSetting : public MinMaxFloat {
public:
    float start = 1.0f;

    FloatSetting() = default;
    FloatSetting(float aStart, float aMin, float aMax) : MinMaxFloat(aMin, aMax), start(aStart) {}

    float Start() const { return Clamp(start); }
    float Min() const { return min; }
    float Max() const { return max; }
    // Where `size` lies between min and max, clamped to [0, 1].
    float GetLerp(float size) const { return InverseLerp(size); }

    // Replaces the range's random draw: a setting converts to its raw start.
    operator float() const { return start; }
};

}  // namespace Quillmere
