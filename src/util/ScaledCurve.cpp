/*
 * Takes the last key's time as the end, unaffected by scale.
 */
#include "src/util/ScaledCurve.h"

namespace Quillmere {

float ScaledCurve::EndTime() const {
    return curve.length() > 0 ? curve[curve.length() - 1].time : 0.0f;
}

}  // namespace Quillmere
