#pragma once
// Picks a label's font size for the screen once, when it starts: where the screen's width and
// height stand in their ranges (0 at the low end, 1 at the high end) gives a point between the
// range's low and high font size. useWidth blends the two: 1 follows the width only, 0 the height.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/StyledText.h"
#include "src/util/MinMaxInt.h"

namespace Quillmere {

class ScaleToResolution : public engine::Behaviour {
public:
    MinMaxInt fontSizes;
    MinMaxInt screenWidth;
    MinMaxInt screenHeight;
    float useWidth = 1.0f;
    engine::Ref<engine::StyledText> text;
    // The size chosen.
    int inUse = 0;

    void Start() override;
    // The size for a screen of this many pixels.
    int SizeFor(int width, int height) const;
};

}  // namespace Quillmere
