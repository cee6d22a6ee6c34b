#pragma once
// Lays a UI object out the way an editor's rect tool would. A placement holds the anchors in the
// parent, the pivot, the position of the pivot from the anchors' reference point and the size
// beyond the anchor rectangle (all in the canvas's units); it is made in either of the tool's two
// forms: the edges' offsets from the anchor rectangle, or a position and a size.

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectPlacement {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta;

    // The anchor rectangle with its lower-left edges moved by offsetMin and its upper-right edges
    // by offsetMax.
    static RectPlacement Offsets(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {},
                                 Vector2 offsetMax = {}, Vector2 pivot = {0.5f, 0.5f}) {
        const Vector2 size = offsetMax - offsetMin;
        return {anchorMin, anchorMax, pivot, offsetMin + Vector2::Scale(size, pivot), size};
    }
    // The anchor rectangle grown by sizeDelta, its pivot `position` away from the anchors'
    // reference point.
    static RectPlacement Sized(Vector2 anchorMin, Vector2 anchorMax, Vector2 position = {},
                               Vector2 sizeDelta = {}, Vector2 pivot = {0.5f, 0.5f}) {
        return {anchorMin, anchorMax, pivot, position, sizeDelta};
    }
};

// Gives `go` a RectTransform placed as asked.
inline RectTransform& PlaceRect(GameObject& go, const RectPlacement& placement) {
    auto& rect = go.AddComponent<RectTransform>();
    rect.SetAnchorMin(placement.anchorMin);
    rect.SetAnchorMax(placement.anchorMax);
    rect.SetPivot(placement.pivot);
    rect.SetSizeDelta(placement.sizeDelta);
    rect.SetAnchoredPosition(placement.anchoredPosition);
    return rect;
}

// The offsets form, as the framework's panels use it.
inline RectTransform& PlaceRect(GameObject& go, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    return PlaceRect(go, RectPlacement::Offsets(anchorMin, anchorMax, offsetMin, offsetMax));
}

}  // namespace engine
