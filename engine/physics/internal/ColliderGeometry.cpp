/*
 * Turns a collider and its transform into world sizes, and those into a world-aligned box around
 * the shape. Of fills the sizes that the shape type uses and leaves the others at their defaults;
 * bounds then works from the stored values alone, so it describes the pose at the time of Of, not
 * a later move.
 */
#include "engine/physics/internal/ColliderGeometry.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::detail {

namespace {

Vector3 AbsVector(const Vector3& v) {
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}

float MaxComponent(const Vector3& v) {
    return Mathf::Max(v.x, Mathf::Max(v.y, v.z));
}

}  // namespace

ColliderGeometry ColliderGeometry::Of(const Collider& collider) {
    const Transform& t = collider.transform();
    ColliderGeometry g;
    g.type = collider.shapeType();
    g.position = t.TransformPoint(collider.center());
    g.rotation = t.rotation();
    g.scale = AbsVector(t.lossyScale());
    switch (g.type) {
        case Collider::ShapeType::Box: {
            const Vector3 half =
                Vector3::Scale(static_cast<const BoxCollider&>(collider).size(), g.scale) * 0.5f;
            // The minimum is applied after scaling, so an axis scaled to zero still gets a half
            // size of 1e-4.
            g.halfExtents = Vector3::Max(half, Vector3(kMinimumSize, kMinimumSize, kMinimumSize));
            break;
        }
        case Collider::ShapeType::Sphere:
            // The largest scale axis sizes the whole ball, which stays round: radius 0.5 under
            // scale (1, 2, 1) becomes 1.
            g.radius = Mathf::Max(
                static_cast<const SphereCollider&>(collider).radius() * MaxComponent(g.scale),
                kMinimumSize);
            break;
        case Collider::ShapeType::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            g.axis = capsule.direction();
            const float along = g.scale[g.axis];
            // The modulo picks the two axes across the capsule: for axis 1 they are 2 and 0.
            const float across = Mathf::Max(g.scale[(g.axis + 1) % 3], g.scale[(g.axis + 2) % 3]);
            g.radius = Mathf::Max(capsule.radius() * across, kMinimumSize);
            // Half the scaled height includes a cap, so the radius comes off: height 2 and radius
            // 0.5 leave 0.5. A height below twice the radius gives 0, a ball.
            g.halfSegment = Mathf::Max(capsule.height() * along * 0.5f - g.radius, 0.0f);
            break;
        }
    }
    return g;
}

Bounds ColliderGeometry::bounds() const {
    Vector3 extents;
    switch (type) {
        case Collider::ShapeType::Box: {
            // Each world axis gathers the box's turned half edges.
            const Vector3 ax = rotation * Vector3(halfExtents.x, 0, 0);
            const Vector3 ay = rotation * Vector3(0, halfExtents.y, 0);
            const Vector3 az = rotation * Vector3(0, 0, halfExtents.z);
            extents = AbsVector(ax) + AbsVector(ay) + AbsVector(az);
            break;
        }
        case Collider::ShapeType::Sphere:
            extents = Vector3(radius, radius, radius);
            break;
        case Collider::ShapeType::Capsule: {
            Vector3 local;
            local[axis] = halfSegment;
            // The radius is added after the turn because the caps reach equally far in every
            // direction.
            extents = AbsVector(rotation * local) + Vector3(radius, radius, radius);
            break;
        }
    }
    Bounds b;
    b.center = position;
    b.extents = extents;
    return b;
}

}  // namespace engine::detail
