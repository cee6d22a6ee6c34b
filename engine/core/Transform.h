#pragma once
// Position, rotation and scale relative to the parent, and the hierarchy. World values are
// derived from the parent chain on demand. The one exception is the local-to-world matrix, which
// every renderer reads each frame: it is kept with the count of transform changes it was worked
// out at, and any change to any transform (its values or its place in a hierarchy) moves the
// count on, so a kept matrix is only ever used while nothing has moved since. While a frame is
// drawn nothing moves, and each matrix is worked out once however many read it.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Invalidate();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q.normalized();
        Invalidate();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Invalidate();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // Scale in world space; only approximate under rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    // Turns the transform so that its forward axis points along `direction`.
    void SetForward(const Vector3& direction);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only: unaffected by scale and position.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    // Rotation and scale, no position.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);

    Transform* parent() const;
    Transform& root() const;
    // Keeps the world position, rotation and scale when `worldPositionStays`, otherwise keeps the
    // local values. A null parent makes the object a root of its scene. Refused (and logged) when
    // it would make the transform its own ancestor, or while the object is being destroyed.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    // Room for children reserved ahead: adding children up to it allocates nothing. Asking for
    // less than there is, or less than the children there are, keeps what there is.
    int hierarchyCapacity() const;
    void SetHierarchyCapacity(int capacity);
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

private:
    friend class GameObject;

    // Every kept matrix goes stale: one count for the thread's transforms, since a change to one
    // reaches every descendant's world values.
    static void Invalidate() { ++changes_; }
    static inline thread_local std::uint64_t changes_ = 1;

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    mutable Matrix4x4 localToWorld_;
    mutable std::uint64_t worldAt_ = 0;  // the change count localToWorld_ was worked out at
};

}  // namespace engine
