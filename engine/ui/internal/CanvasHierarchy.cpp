/*
 * Flattens an object tree into an array of nodes and an array of graphics, and checks whether they
 * still fit the tree. Sync walks tree and nodes side by side and, at the first mismatch, discards
 * both arrays and records everything anew. Nodes refer to each other by index and hold raw
 * pointers, so a walk needs a Sync before it.
 */
#include "engine/ui/internal/CanvasHierarchy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// For a parent of 200 by 100, anchors (0, 0) to (1, 0.5) and sizeDelta (-20, 10), the size is
// (180, 60); a centred pivot puts the corner at (-90, -30).
Rect CanvasHierarchy::RectIn(const RectTransform& rt, const Rect& parentRect) {
    const Vector2 size = parentRect.size() * (rt.anchorMax() - rt.anchorMin()) + rt.sizeDelta();
    return Rect(-rt.pivot() * size, size);
}

bool CanvasHierarchy::Sync(GameObject& root) {
    if (!nodes_.empty() && Matches(0, root)) return false;
    Rebuild(root);
    return true;
}

bool CanvasHierarchy::Matches(int index, const GameObject& go) const {
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    if (n.objectId != go.GetInstanceID() || n.childCount != go.childCount() ||
        n.componentCount != go.componentCount() ||
        n.transformId != go.transform().GetInstanceID() ||
        n.newestComponentId != go.componentAt(go.componentCount() - 1).GetInstanceID()) {
        return false;
    }
    // These pointers are followed only after the identity checks above, since a removed component
    // would leave them dangling.
    if ((n.canvas && n.canvas->isDestroying()) || (n.group && n.group->isDestroying()) ||
        (n.mask && n.mask->isDestroying())) {
        return false;
    }
    int child = index + 1;
    // child hops from one sibling's node to the next by way of the subtree end.
    for (int i = 0; i < go.childCount(); ++i) {
        if (child >= n.end || !Matches(child, go.childAt(i))) return false;
        child = nodes_[static_cast<std::size_t>(child)].end;
    }
    return true;
}

void CanvasHierarchy::Rebuild(GameObject& root) {
    nodes_.clear();
    graphics_.clear();
    Add(root, -1);
    ++rebuildCount_;
}

void CanvasHierarchy::Add(GameObject& go, int parent) {
    Node n{};
    n.parent = parent;
    n.firstGraphic = static_cast<int>(graphics_.size());
    for (int i = 0; i < go.componentCount(); ++i) {
        Component& c = go.componentAt(i);
        if (auto* g = dynamic_cast<Graphic*>(&c)) {
            // Destroying graphics stay: the walks skip them while they read so.
            graphics_.push_back(Entry{g, dynamic_cast<const MaskableGraphic*>(g)});
            continue;
        }
        if (c.isDestroying()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(&c)) {
            if (!n.canvas) n.canvas = canvas;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(&c)) {
            if (!n.group) n.group = group;
        } else if (auto* mask = dynamic_cast<RectMask2D*>(&c)) {
            if (!n.mask) n.mask = mask;
        }
    }
    // An object's graphics are all appended before its children's, so a start and a count describe
    // them.
    n.graphicCount = static_cast<int>(graphics_.size()) - n.firstGraphic;
    // A graphic lives on a RectTransform; one that has not woken yet gets it here, before the
    // snapshot records the transform.
    if (n.graphicCount > 0)
        graphics_[static_cast<std::size_t>(n.firstGraphic)].graphic->rectTransform();
    n.gameObject = &go;
    n.rectTransform = dynamic_cast<RectTransform*>(&go.transform());
    n.objectId = go.GetInstanceID();
    n.transformId = go.transform().GetInstanceID();
    n.componentCount = go.componentCount();
    n.newestComponentId = go.componentAt(go.componentCount() - 1).GetInstanceID();
    n.childCount = go.childCount();

    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    for (int i = 0; i < go.childCount(); ++i)
        Add(go.childAt(i), index);
    // Known only once the children are in, and written by index because their push_backs can move
    // the array. A root with two leaves gets the ends 3, 2 and 3.
    nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(nodes_.size());
}

}  // namespace engine
