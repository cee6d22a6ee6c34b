#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0, normal of unit length.
// The positive side is the one the normal points to.

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::up;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // The normal is Cross(b - a, c - a): the points run clockwise seen from the positive side.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
        normal = inNormal.normalized();
        distance = -Vector3::Dot(normal, inPoint);
    }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
        SetNormalAndPosition(Vector3::Cross(b - a, c - a), a);
    }
    // The same plane facing the other way.
    constexpr Plane flipped() const {
        Plane p;
        p.normal = -normal;
        p.distance = -distance;
        return p;
    }
    constexpr void Flip() { *this = flipped(); }

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& point) const {
        return Vector3::Dot(normal, point) + distance;
    }
    constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const {
        return GetSide(a) == GetSide(b);
    }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    // enter is the distance along the ray to the plane: negative when the plane lies behind the
    // origin, 0 when the ray runs parallel to it. True only for a crossing in front.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction(), normal);
        const float offset = -Vector3::Dot(ray.origin(), normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = offset / along;
        return enter > 0.0f;
    }

    // "(normal:(x, y, z), distance:d)".
    friend std::ostream& operator<<(std::ostream& os, const Plane& plane);
};

}  // namespace engine
