#pragma once
// The four grid directions, in clockwise order, and a value for none.

#include "src/util/EnumExtensions.h"

namespace Quillmere {

enum class Direction { Left = 0, Up = 1, Right = 2, Down = 3, Invalid = 4 };

QUILL_ENUM(Direction, Left, Up, Right, Down, Invalid)

}  // namespace Quillmere
