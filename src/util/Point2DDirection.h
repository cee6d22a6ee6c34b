#pragma once
// Stepping across an integer grid: Up is +y.

#include "src/util/Direction.h"
#include "src/util/Point2D.h"

namespace Quillmere {

class Point2DDirection {
public:
    // A new point one cell from `p`; `p` itself for any value but the four directions.
    static Point2D ShiftPoint(const Point2D& p, Direction d);
};

}  // namespace Quillmere
