/*
 * Draws from, clamps to and interpolates across an integer range.
 */
#include "src/util/MinMaxInt.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Quillmere {

int MinMaxInt::GetRandom() const {
    return engine::Random::Range(min, max);
}

int MinMaxInt::Clamp(int v) const {
    return engine::Mathf::Clamp(v, min, max);
}

int MinMaxInt::Lerp(float t) const {
    const float value = static_cast<float>(min) * (1.0f - t) + static_cast<float>(max) * t;
    // For (0, 10), t = 1.5 gives 15, which the clamp brings back to 10.
    return Clamp(engine::Mathf::RoundToInt(value));
}

}  // namespace Quillmere
