/*
 * Samples both curves at the same time and draws between the results.
 */
#include "src/util/MinMaxCurve.h"

#include "engine/math/Random.h"

namespace Quillmere {

float MinMaxCurve::GetRandom(float t) const {
    return engine::Random::Range(min.Evaluate(t), max.Evaluate(t));
}

}  // namespace Quillmere
