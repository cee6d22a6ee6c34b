#pragma once
// What a canvas keeps of the hierarchy below it, so that drawing and raycasting walk it without
// looking up components: every object in depth-first order (parents before children, siblings in
// order) with the canvas, canvas group, RectMask2D and graphics it holds, and the index past its
// subtree so that a walk can skip an inactive branch.
//
// The hierarchy sends no word when it changes, so Sync compares the snapshot with it before every
// use: each object's identity, its transform's, its number of children and of components and the
// newest component (components are only ever appended, so a new one is always the newest). Ids
// are never reused, so an object that died and one made in its place never compare equal. Any
// difference, or a kept component that started being destroyed, rebuilds the whole snapshot.
// Active switches and enabled flags are not part of it: the walks read them live.

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class MaskableGraphic;
class RectMask2D;
class RectTransform;

class CanvasHierarchy {
public:
    struct Node {
        GameObject* gameObject;
        // Null when the object has a plain Transform.
        RectTransform* rectTransform;
        // The first of each kind that is not being destroyed, as GetComponent finds it.
        Canvas* canvas;
        CanvasGroup* group;
        RectMask2D* mask;
        int parent;  // -1 for the root
        int end;     // one past the last node of this subtree
        int firstGraphic;
        int graphicCount;
        std::int64_t objectId;
        std::int64_t transformId;
        std::int64_t newestComponentId;
        int componentCount;
        int childCount;
    };
    struct Entry {
        Graphic* graphic;
        // The same graphic when it is a MaskableGraphic, else null.
        const MaskableGraphic* maskable;
    };

    // Brings the snapshot in line with the hierarchy below (and including) `root`; true when it
    // had to be rebuilt.
    bool Sync(GameObject& root);

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Entry>& graphics() const { return graphics_; }
    int rebuildCount() const { return rebuildCount_; }

    // A RectTransform's rectangle given its parent's, as RectTransform::rect computes it, so that
    // a walk can carry the parents' rectangles down instead of recomputing each chain.
    static Rect RectIn(const RectTransform& rt, const Rect& parentRect);

private:
    bool Matches(int index, const GameObject& go) const;
    void Rebuild(GameObject& root);
    void Add(GameObject& go, int parent);

    std::vector<Node> nodes_;
    std::vector<Entry> graphics_;
    int rebuildCount_ = 0;
};

}  // namespace engine
