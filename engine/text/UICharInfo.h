#pragma once
// Where one character of a generated text sits, for carets and selections.

#include "engine/math/Vector2.h"

namespace engine {

struct UICharInfo {
    Vector2 cursorPos;    // the pen before the character: x, and the top of its line (local units)
    float charWidth = 0;  // its advance
};

}  // namespace engine
