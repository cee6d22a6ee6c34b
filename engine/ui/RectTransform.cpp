/*
 * Turns anchors, pivot and size delta into a rectangle and a local position, and carries changes
 * down the hierarchy. Only the local position is stored, so the anchored position is computed from
 * it and the parent's rectangle on each read. Setters that can change the rectangle copy the
 * current layout, edit it and hand it to Apply, which compares the rectangle before and after. A
 * difference then recurses through the RectTransform children, and size listeners run on the way
 * back up.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

Rect RectTransform::parentRect() const {
    const auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : Rect::zero;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // Per axis, a parent 200 wide with anchors 0.25 and 0.75 and a size delta of 20 gives 200 *
    // 0.5 + 20 = 120; with pivot 0.5 the rectangle starts at -60.
    const Vector2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_ * size, size);
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 t(Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                    Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y));
    // Starting from the parent's min puts the result in the parent's local space, the same space
    // as localPosition, so the two can be subtracted.
    return parent.min() + parent.size() * t;
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(localPosition()) - AnchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    const Vector2 p = AnchorReference(parentRect()) + v;
    // No RectChanged is needed here: the rectangle is relative to the pivot, so a move leaves it
    // equal.
    SetLocalPosition(Vector3(p.x, p.y, localPosition().z));
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return Vector3(a.x, a.y, localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    SetAnchoredPosition(Vector2(v.x, v.y));
    SetLocalPosition(Vector3(localPosition().x, localPosition().y, v.z));
}

RectTransform::Layout RectTransform::layout() const {
    return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition()};
}

void RectTransform::Apply(const Layout& l) {
    const Rect oldRect = rect();
    anchorMin_ = l.anchorMin;
    anchorMax_ = l.anchorMax;
    pivot_ = l.pivot;
    sizeDelta_ = l.sizeDelta;
    // Must follow the four assignments, because the reference point is computed from the new
    // anchors and pivot.
    SetAnchoredPosition(l.anchoredPosition);
    RectChanged(oldRect, rect());
}

void RectTransform::RectChanged(const Rect& oldRect, const Rect& newRect) {
    if (oldRect == newRect) return;
    // A pivot change alone gets this far: at size 100, going from 0.5 to 0 moves the rectangle's
    // min from -50 to 0, so children must shift although listeners stay silent.
    ChildrenFollow(oldRect, newRect);
    if (oldRect.size() == newRect.size()) return;
    // By index: a listener may add components to the object.
    GameObject& go = gameObject();
    for (int i = 0; i < go.componentCount(); ++i) {
        Component& c = go.componentAt(i);
        if (c.isDestroying()) continue;
        if (auto* listener = dynamic_cast<IRectTransformDimensionsChangeHandler*>(&c))
            listener->OnRectTransformDimensionsChange();
    }
}

void RectTransform::ChildrenFollow(const Rect& oldRect, const Rect& newRect) {
    for (int i = 0; i < childCount(); ++i) {
        // Other children are skipped with their subtrees, since a RectTransform below them sees an
        // empty parent rectangle that this change cannot affect.
        if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i))) {
            child->ParentRectChanged(oldRect, newRect);
        }
    }
}

void RectTransform::ParentRectChanged(const Rect& oldParent, const Rect& newParent) {
    // With a centred pivot, a parent growing from 100 to 200 moves the reference of a child
    // anchored at 1 from 50 to 100, so the child shifts by 50.
    const Vector2 shift = AnchorReference(newParent) - AnchorReference(oldParent);
    SetLocalPosition(localPosition() + Vector3(shift.x, shift.y, 0.0f));
    // Both rectangles are built from the arguments because the parent already holds its new
    // values, so rect() could no longer give the old one.
    RectChanged(RectIn(oldParent), RectIn(newParent));
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    Layout l = layout();
    l.anchorMin = v;
    Apply(l);
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Layout l = layout();
    l.anchorMax = v;
    Apply(l);
}

void RectTransform::SetPivot(const Vector2& v) {
    Layout l = layout();
    l.pivot = v;
    Apply(l);
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    Layout l = layout();
    l.sizeDelta = v;
    Apply(l);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2::one - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Layout l = layout();
    const Vector2 offset = v - offsetMin();
    l.sizeDelta -= offset;
    // Keeps the opposite corner fixed: with pivot 0.5, size delta 100 and position 0, moving
    // offsetMin from -50 to -30 gives size delta 80 and position 10, so offsetMax stays 50.
    l.anchoredPosition += offset * (Vector2::one - pivot_);
    Apply(l);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Layout l = layout();
    const Vector2 offset = v - offsetMax();
    l.sizeDelta += offset;
    l.anchoredPosition += offset * pivot_;
    Apply(l);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    const Matrix4x4 m = localToWorldMatrix();
    for (Vector3& c : corners)
        c = m.MultiplyPoint3x4(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    Layout l = layout();
    // Under a parent 200 long with anchors 0 and 1, asking for 150 stores -50.
    l.sizeDelta[a] = size - parentRect().size()[a] * (anchorMax_[a] - anchorMin_[a]);
    Apply(l);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    Layout l = layout();
    l.anchorMin[a] = l.anchorMax[a] = fromEnd ? 1.0f : 0.0f;
    l.sizeDelta[a] = size;
    // For the right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the element's
    // right side 10 inside the parent's.
    l.anchoredPosition[a] = fromEnd ? -inset - size * (1.0f - pivot_[a]) : inset + size * pivot_[a];
    Apply(l);
}

}  // namespace engine
