/*
 * Each check takes the squared length of a - b and compares it inclusively, so a point exactly on
 * the limit counts as in range. The IsInRange pair squares the caller's range first, while the
 * IsInSqrRange pair expects it squared already.
 */
#pragma once
// Range checks on squared distances, which need no square root.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Quillmere {

class Distance {
public:
    static constexpr bool IsInRange(const engine::Vector3& a, const engine::Vector3& b,
                                    float range) {
        // Squaring drops the sign, so a range of -3 accepts the same points as 3.
        return (a - b).sqrMagnitude() <= range * range;
    }
    static constexpr bool IsInSqrRange(const engine::Vector3& a, const engine::Vector3& b,
                                       float sqrRange) {
        return (a - b).sqrMagnitude() <= sqrRange;
    }
    static constexpr bool IsInRange(const engine::Vector2& a, const engine::Vector2& b,
                                    float range) {
        return (a - b).sqrMagnitude() <= range * range;
    }
    static constexpr bool IsInSqrRange(const engine::Vector2& a, const engine::Vector2& b,
                                       float sqrRange) {
        return (a - b).sqrMagnitude() <= sqrRange;
    }
};

}  // namespace Quillmere
