/*
 * Turns a direction into a one-cell step: from (2, 3), Up gives (2, 4) and Left gives (1, 3).
 */
#include "src/util/Point2DDirection.h"

namespace Quillmere {

Point2D Point2DDirection::ShiftPoint(const Point2D& p, Direction d) {
    switch (d) {
        case Direction::Left:
            return {p.x - 1, p.y};
        case Direction::Up:
            return {p.x, p.y + 1};
        case Direction::Right:
            return {p.x + 1, p.y};
        case Direction::Down:
            return {p.x, p.y - 1};
        default:
            return p;
    }
}

}  // namespace Quillmere
