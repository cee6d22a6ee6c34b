#pragma once
// Lays a UI object out the way an editor's rect tool would: a RectTransform spanning the anchors
// in its parent, its edges moved by the offsets (in the canvas's units).

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

inline RectTransform& PlaceRect(GameObject& go, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    auto& rect = go.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

}  // namespace engine
