#pragma once
// Turning and reversing grid directions.

#include "engine/math/Vector3.h"
#include "src/util/Direction.h"

namespace Quillmere {

class Directional {
public:
    // Left and Right, Up and Down swap; any other value gives Down.
    static Direction GetOpposite(Direction d);
    // Left, Up, Right, Down and round; any other value gives Invalid.
    static Direction ClockWise(Direction d);
    static Direction CounterClockWise(Direction d);
    static Direction ClockWise(Direction d, bool counter) {
        return counter ? CounterClockWise(d) : ClockWise(d);
    }
    // The world's unit vector that way (Up is +y); zero for any other value.
    static engine::Vector3 ToVector(Direction d);
};

}  // namespace Quillmere
