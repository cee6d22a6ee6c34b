#pragma once
// A random range whose bounds follow two curves over time, such as a spread that widens as a
// wave goes on.

#include "engine/math/AnimationCurve.h"

namespace Quillmere {

class MinMaxCurve {
public:
    engine::AnimationCurve min;
    engine::AnimationCurve max;

    // Uniform between min(t) and max(t), both ends included, from the engine's shared stream.
    float GetRandom(float t) const;
};

}  // namespace Quillmere
