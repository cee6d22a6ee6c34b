#include "src/ui/kit/RectTransformExtensions.h"

namespace Quillmere {

void RectTransformExtensions::SetAnchorX(engine::RectTransform& rct, float min, float max,
                                         float pivot) {
    rct.SetAnchorMin({min, rct.anchorMin().y});
    rct.SetAnchorMax({max, rct.anchorMax().y});
    rct.SetPivot({pivot, rct.pivot().y});
}

void RectTransformExtensions::SetAnchorY(engine::RectTransform& rct, float min, float max,
                                         float pivot) {
    rct.SetAnchorMin({rct.anchorMin().x, min});
    rct.SetAnchorMax({rct.anchorMax().x, max});
    rct.SetPivot({rct.pivot().x, pivot});
}

}  // namespace Quillmere
