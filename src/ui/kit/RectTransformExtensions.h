#pragma once
// Sets one axis of a rectangle's anchors and pivot together, keeping the other axis.

#include "engine/ui/RectTransform.h"

namespace Quillmere {

class RectTransformExtensions {
public:
    static void SetAnchorX(engine::RectTransform& rct, float min, float max, float pivot);
    static void SetAnchorY(engine::RectTransform& rct, float min, float max, float pivot);
};

}  // namespace Quillmere
