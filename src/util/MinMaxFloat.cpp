/*
 * Draws, clamps and interpolates by passing min and max, in that order and unchecked, to the
 * engine's helpers, which decide the edge cases.
 */
#include "src/util/MinMaxFloat.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Quillmere {

float MinMaxFloat::GetRandom() const {
    return engine::Random::Range(min, max);
}

float MinMaxFloat::Clamp(float v) const {
    return engine::Mathf::Clamp(v, min, max);
}

float MinMaxFloat::Lerp(float t) const {
    return engine::Mathf::Lerp(min, max, t);
}

float MinMaxFloat::InverseLerp(float t) const {
    return engine::Mathf::InverseLerp(min, max, t);
}

}  // namespace Quillmere
