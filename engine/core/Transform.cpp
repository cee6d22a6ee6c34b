/*
 * Converts between an object's local values and world space by recursing up the parent chain, and
 * moves objects within the hierarchy. The parent link is not held here: parent() asks the game
 * object, and the child and root lists edited below belong to GameObject and Scene. World setters
 * turn their argument into the parent's space, store a local value and call Invalidate(); code
 * that writes a local field directly must do the same, or kept matrices go on being used.
 * Reparenting reads the world values first, relinks, then writes them back through the same
 * setters.
 */
#include "engine/core/Transform.h"

#include <cassert>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/internal/RuntimeAccess.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

// The walk is const but the result is mutable, hence the const_cast. A transform without a parent
// is its own root.
Transform& Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform&>(*t);
}

// localPosition_ is already in the parent's space, so the parent's TransformPoint carries it up;
// this transform's own rotation and scale play no part.
Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    Invalidate();
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the local part is the parent's inverse times world.
    // Normalizing keeps rounding from building up over repeated turns.
    localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * world : world).normalized();
    Invalidate();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // changes_ starts at 1 and worldAt_ at 0, so the first call computes. The recursive call
    // brings stale ancestors up to date too, and siblings read afterwards reuse them until the
    // next change.
    if (worldAt_ != changes_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        const Transform* p = parent();
        localToWorld_ = p ? p->localToWorldMatrix() * local : local;
        worldAt_ = changes_;
    }
    return localToWorld_;
}

// Only the forward matrix is kept; the inverse is worked out on each call.
Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotation, then offset, level by level up to the root. With scale 2, no rotation
    // and local position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    const Transform* parentT = parent();
    return parentT ? parentT->TransformPoint(v) : v;
}

// Undoes TransformPoint in the opposite order: ancestors first, then offset, rotation and scale,
// so x = 7 in that example gives (7 - 1) / 2 = 3. An axis scaled to 0 cannot be undone and yields
// 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    const Transform* parentT = parent();
    const Vector3 inParent = parentT ? parentT->InverseTransformPoint(p) : p;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    return Vector3(localScale_.x != 0 ? unrotated.x / localScale_.x : 0,
                   localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
                   localScale_.z != 0 ? unrotated.z / localScale_.z : 0);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 out = localRotation_ * Vector3::Scale(localScale_, v);
    const Transform* p = parent();
    return p ? p->TransformVector(out) : out;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformVector(v) : v;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * inParent;
    return Vector3(localScale_.x != 0 ? unrotated.x / localScale_.x : 0,
                   localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
                   localScale_.z != 0 ? unrotated.z / localScale_.z : 0);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world branch
        // multiplies on the left to turn about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot, then turns the object by the same amount. A half turn
    // about the y axis through (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == go.parent_) return;
    if (go.destroying_ || (np && np->destroying_)) {
        Debug::LogError("Cannot move '" + go.name() + "': an object being destroyed is involved",
                        &go);
        return;
    }
    if (np && (np == &go || newParent->IsChildOf(*this))) {
        Debug::LogError("Cannot put '" + go.name() + "' under '" + np->name() +
                            "': it would become its own ancestor",
                        &go);
        return;
    }
    // Read before detaching, because these values are derived from the old parent chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = go.scene();
    go.AttachTo(go.DetachSelf(), np, scene ? scene : &Runtime::Current().activeScene());
    Invalidate();
    // The setters resolve against the current parent, so they have to come after AttachTo.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one;
        // Divides by the new parent's scale per axis: world scale 6 under a parent of 3 gives
        // local 2. Where the parent's scale is 0, the world value is stored as it is.
        localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                              ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        Invalidate();
    }
    detail::RuntimeAccess::RefreshHierarchy(Runtime::Current(), go);
}

int Transform::childCount() const {
    return gameObject().childCount();
}

int Transform::hierarchyCapacity() const {
    return static_cast<int>(gameObject().children_.capacity());
}

void Transform::SetHierarchyCapacity(int capacity) {
    if (capacity > 0) gameObject().children_.reserve(static_cast<std::size_t>(capacity));
}

Transform& Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount() && "child index out of range");
    return gameObject().childAt(index).transform();
}

int Transform::GetSiblingIndex() const {
    const GameObject& go = gameObject();
    // A root has no parent list, so its position among siblings is its place in the scene's root
    // list.
    const auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &go) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = gameObject();
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    const int from = GetSiblingIndex();
    if (from < 0) return;
    const int last = static_cast<int>(list.size()) - 1;
    // Out-of-range indexes are clamped. The target counts positions after the removal: moving A to
    // 2 in A B C D leaves B C D, then B C A D.
    const int to = index < 0 ? 0 : (index > last ? last : index);
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// The walk starts at this transform, so a transform counts as a child of itself; SetParent relies
// on the walk to refuse cycles.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (int i = 0; i < childCount(); ++i) {
        Transform& child = GetChild(i);
        if (child.name() != head) continue;
        if (slash == std::string_view::npos) return &child;
        // Each path segment is compared with direct children only. If the rest of the path fails
        // under one child, the search goes on to later siblings of the same name.
        if (Transform* found = child.Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::DetachChildren() {
    while (childCount() > 0)
        GetChild(childCount() - 1).SetParent(nullptr, true);
}

}  // namespace engine
