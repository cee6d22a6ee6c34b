#pragma once
// One line of a generated text.

namespace engine {

struct UILineInfo {
    int startCharIdx = 0;  // index of its first character (code points, tags excluded)
    float height = 0;      // from its top to the next line's top (local units)
    float topY = 0;        // its top edge (local units, y up)
};

}  // namespace engine
