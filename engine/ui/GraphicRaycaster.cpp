/*
 * Turns a pointer position into a ray and tests it against the graphics of one canvas. Raycast
 * sets up the shared state of the walk, Collect descends the canvas's flat node list depth first
 * and fills hits_, and Raycast then appends those hits in reverse. World values are kept in
 * frames_ between raycasts and reused as long as the stamps show that neither an object nor its
 * ancestors moved. Parents must be visited before their children, because a child's rotation,
 * rectangle and stamp check all read the parent's frame.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Exact on purpose: with a tolerance, a small movement would leave outdated world values in use.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// What the groups and masks above a nested canvas say, read upwards to the root canvas as a
// graphic's own Raycast reads them.
void ChainAbove(const Canvas& canvas, const Vector2& point, const Camera* camera, bool& groupsAllow,
                bool& masksAllow) {
    // The flags are only ever cleared here, so the caller must start them as true. The walk begins
    // at the parent because Collect reads the canvas's own object as node 0.
    bool groupsCount = true;
    for (const GameObject* go = canvas.gameObject().parent(); go; go = go->parent()) {
        if (groupsCount) {
            if (const auto* group = go->GetComponent<CanvasGroup>();
                group && group->isActiveAndEnabled()) {
                if (!group->blocksRaycasts()) groupsAllow = false;
                if (group->ignoreParentGroups()) groupsCount = false;
            }
        }
        if (const auto* mask = go->GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
            if (const auto* rt = dynamic_cast<const RectTransform*>(&go->transform());
                rt && !RectTransformUtility::RectangleContainsScreenPoint(*rt, point, camera)) {
                masksAllow = false;
            }
        }
        if (const Canvas* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = canvas();
    // INT_MIN puts a canvas that is not drawn as an overlay, or a missing one, below every other
    // order.
    return c && c->drawsAsOverlay() ? c->sortingOrder() : INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    return sortOrderPriority();
}

// Recurses to the root and comes back one level at a time, each frame keeping its last answer, so
// siblings share the parent's result. With no rotation, a local position of (10, 0, 0) and a scale
// of 2, the parent-space point (14, 6, 0) becomes (2, 3, 0).
Vector3 GraphicRaycaster::InverseTransformPointAt(int index, const Vector3& world) {
    Frame& f = frames_[static_cast<std::size_t>(index)];
    if (f.inverseKnown && Same(f.inverseKey, world)) return f.inverseValue;
    const CanvasHierarchy::Node& n = hierarchy_->nodes()[static_cast<std::size_t>(index)];
    const Transform& t = n.gameObject->transform();
    Vector3 local;
    if (n.parent < 0) {
        local = t.InverseTransformPoint(world);
    } else {
        // Transform::InverseTransformPoint, one level, on the parent's answer.
        const Vector3 inParent = InverseTransformPointAt(n.parent, world);
        const Vector3 unrotated = f.inverseLocalRotation * (inParent - t.localPosition());
        const Vector3& s = t.localScale();
        // An axis scaled to zero yields 0 instead of a division by zero.
        local = Vector3(s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0,
                        s.z != 0 ? unrotated.z / s.z : 0);
    }
    f.inverseKey = world;
    f.inverseValue = local;
    f.inverseKnown = true;
    return local;
}

bool GraphicRaycaster::HitsRectangle(int index, Vector3& world) {
    // RectTransformUtility::ScreenPointToWorldPointInRectangle with the ray made once.
    const Frame& f = frames_[static_cast<std::size_t>(index)];
    world = Vector3::zero;
    const float along = Vector3::Dot(ray_.direction(), f.normal);
    // The ray runs parallel to the plane, or nearly so, and the division below would blow up.
    if (Mathf::Abs(along) < 1e-6f) return false;
    // The plane holds the points where Dot(normal, p) + distance is 0. For the plane z = 5 with
    // normal (0, 0, -1) and distance 5, a ray from the origin along +z gives along = -1 and enter
    // = -5 / -1 = 5.
    const float enter = (-Vector3::Dot(ray_.origin(), f.normal) - f.distance) / along;
    if (enter < 0.0f) return false;
    world = ray_.GetPoint(enter);
    const Vector3 local = InverseTransformPointAt(index, world);
    return f.rect.Contains(Vector2(local.x, local.y));
}

// The two flags are passed by value, so what a group or mask decides reaches its own subtree and
// not its siblings.
void GraphicRaycaster::Collect(int index, bool groupsAllow, bool masksAllow, bool rootStands) {
    const auto& nodes = hierarchy_->nodes();
    const CanvasHierarchy::Node& n = nodes[static_cast<std::size_t>(index)];
    GameObject& go = *n.gameObject;
    // Leaves out the whole subtree, and none of its graphics take a depth.
    if (!go.activeSelf()) return;
    const bool root = n.parent < 0;
    if (!root && n.canvas && !n.canvas->enabled()) return;

    Frame& f = frames_[static_cast<std::size_t>(index)];
    const Transform& t = go.transform();
    // Stamps come from a counter that only rises, so a recomputed parent never matches what its
    // children remember. If a parent at stamp 7 moves and gets 12, a child still holding 7 is
    // recomputed too, and through its own new stamp so are its children.
    const std::uint64_t parentStamp = root ? 0 : frames_[static_cast<std::size_t>(n.parent)].stamp;
    const bool stands = (root ? rootStands : f.parentStamp == parentStamp) &&
                        Same(f.localPosition, t.localPosition()) &&
                        Same(f.localRotation, t.localRotation()) &&
                        Same(f.localScale, t.localScale());
    if (!stands) {
        f.stamp = ++lastStamp_;
        f.parentStamp = parentStamp;
        f.localPosition = t.localPosition();
        f.localRotation = t.localRotation();
        f.localScale = t.localScale();
        f.inverseLocalRotation = Quaternion::Inverse(t.localRotation());
        f.rotation = root
                         ? t.rotation()
                         : frames_[static_cast<std::size_t>(n.parent)].rotation * t.localRotation();
        const Plane plane(f.rotation * Vector3::back, t.position());
        f.normal = plane.normal;
        f.distance = plane.distance;
        // The kept point was brought in through the old transform, so it must not be reused.
        f.inverseKnown = false;
    }
    // Worked out on every visit, outside the stamp check, because a rectangle can change size
    // while position, rotation and scale stay the same.
    if (!n.rectTransform) {
        f.rect = Rect::zero;
    } else if (root) {
        f.rect = n.rectTransform->rect();
    } else {
        f.rect = CanvasHierarchy::RectIn(*n.rectTransform,
                                         frames_[static_cast<std::size_t>(n.parent)].rect);
    }

    if (n.group && n.group->enabled()) {
        const bool blocks = n.group->blocksRaycasts();
        // A group that ignores its parents replaces their verdict: below a non-blocking group it
        // can turn hits on again for its subtree.
        groupsAllow = n.group->ignoreParentGroups() ? blocks : groupsAllow && blocks;
    }
    // Once a mask has excluded the point, nothing below can bring it back, so further masks are
    // not tested.
    if (masksAllow && n.mask && n.mask->enabled() && n.rectTransform) {
        Vector3 world;
        masksAllow = HitsRectangle(index, world);
    }

    const auto& graphics = hierarchy_->graphics();
    for (int i = n.firstGraphic; i < n.firstGraphic + n.graphicCount; ++i) {
        Graphic* g = graphics[static_cast<std::size_t>(i)].graphic;
        if (g->isDestroying() || !g->enabled()) continue;
        // Depth counts every drawn graphic, as the canvas draws them.
        const int d = depth_++;
        // Comes after the depth was taken: of three enabled graphics whose middle one is no
        // raycast target, the outer two still get 0 and 2.
        if (!g->raycastTarget() || !n.rectTransform) continue;
        const Vector3 facing = f.rotation * Vector3::forward;
        // An unrotated graphic seen along +z gives a dot product of 1 and stays; turned half round
        // about y it gives -1 and is skipped. Edge-on counts as reversed.
        if (ignoreReversedGraphics_ && Vector3::Dot(view_, facing) <= 0.0f) continue;
        Vector3 world;
        if (!HitsRectangle(index, world)) continue;
        // The walk does not stop when the flags are false, since later graphics need correct
        // depths and a group below may ignore its parents.
        if (!groupsAllow || !masksAllow) continue;
        const float distance = camera_ ? Vector3::Distance(eye_, world) : 0.0f;
        hits_.push_back(Hit{g, d, distance, world, f.rotation});
    }
    // A node's end is the index just past its subtree, so this steps from child to child. If node
    // 1 ends at 4, the next child of node 0 is node 4.
    for (int child = index + 1; child < n.end; child = nodes[static_cast<std::size_t>(child)].end)
        Collect(child, groupsAllow, masksAllow, false);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& resultAppendList) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    const Camera* camera = c->eventCamera();
    if (camera && !camera->pixelRect().Contains(eventData.position)) return;

    hierarchy_ = &c->hierarchy();
    // Grown before the walk and never during it, because Collect holds references into frames_
    // across its steps.
    if (frames_.size() < hierarchy_->nodes().size()) frames_.resize(hierarchy_->nodes().size());
    // What the last raycast worked out stands only for the same snapshot, and only for a canvas
    // at the top of its scene: the objects above one are not followed.
    const bool framesStand = framesCanvas_ == c->GetInstanceID() &&
                             framesRebuild_ == hierarchy_->rebuildCount() &&
                             !c->gameObject().parent();
    // Recorded only after the comparison above has used the previous values.
    framesCanvas_ = c->GetInstanceID();
    framesRebuild_ = hierarchy_->rebuildCount();
    camera_ = camera;
    point_ = eventData.position;
    ray_ = RectTransformUtility::ScreenPointToRay(camera, point_);
    view_ = camera ? camera->transform().forward() : Vector3::forward;
    eye_ = camera ? camera->transform().position() : Vector3::zero;
    depth_ = 0;
    bool groupsAllow = true;
    bool masksAllow = true;
    // A nested canvas is still subject to the groups and masks of the objects it sits under, which
    // its own hierarchy does not cover.
    if (!c->isRootCanvas()) ChainAbove(*c, point_, camera, groupsAllow, masksAllow);

    hits_.clear();
    Collect(0, groupsAllow, masksAllow, framesStand);
    // The snapshot is borrowed for the walk alone; the frames outlive it and are checked against
    // its rebuild count next time.
    hierarchy_ = nullptr;

    // Collected in drawing order: the last drawn is the front.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        RaycastResult r;
        r.gameObject = &it->graphic->gameObject();
        r.module = this;
        r.distance = it->distance;
        // The position in the shared list, which may already hold other results: with three
        // present, the first hit here gets 3.
        r.index = static_cast<float>(resultAppendList.size());
        r.depth = it->depth;
        r.sortingLayer = 0;
        r.sortingOrder = c->sortingOrder();
        r.worldPosition = it->worldPosition;
        r.worldNormal = it->rotation * Vector3::back;
        r.screenPosition = eventData.position;
        resultAppendList.push_back(r);
    }
}

}  // namespace engine
