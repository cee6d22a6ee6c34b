#pragma once
// The rectangle a UI element occupies, placed by the anchored model: the anchors are fractions of
// the parent's rectangle; the element's rectangle spans the anchor rectangle plus sizeDelta, and
// its pivot sits at anchoredPosition from the anchor reference point (the point of the anchor
// rectangle at the pivot's fraction). Under a parent that is no RectTransform the parent's
// rectangle counts as an empty one at its origin.
//
// The transform's localPosition stays the source of truth (moving the element through Transform
// moves its anchored position); when a rectangle changes, its children follow so that each keeps
// its anchored position. Components that implement IRectTransformDimensionsChangeHandler hear when
// their object's rectangle changes size, whether through its own setters or a parent's resize.

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Told synchronously, on every component of the object, enabled or not, after the rectangle's size
// changed and its children have followed. A move that keeps the size says nothing.
class IRectTransformDimensionsChangeHandler {
public:
    virtual void OnRectTransformDimensionsChange() = 0;

protected:
    ~IRectTransformDimensionsChangeHandler() = default;
};

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);

    // The lower-left and upper-right corners of the rectangle relative to the anchor corners.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // In the element's own space: the pivot is the origin.
    Rect rect() const;

    // Bottom-left, top-left, top-right, bottom-right: in local space, and through the transform's
    // matrix in world space.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // Makes the rectangle `size` long along the axis, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of the parent, `inset` away from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle, or an empty one when the parent is no RectTransform.
    Rect parentRect() const;

private:
    struct Layout {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };

    Layout layout() const;
    // Writes every value at once, then lets the children follow the new rectangle.
    void Apply(const Layout& l);
    Rect RectIn(const Rect& parent) const;
    Vector2 AnchorReference(const Rect& parent) const;
    void ParentRectChanged(const Rect& oldParent, const Rect& newParent);
    void ChildrenFollow(const Rect& oldRect, const Rect& newRect);
    // Children first, then this object's listeners if the size moved.
    void RectChanged(const Rect& oldRect, const Rect& newRect);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
