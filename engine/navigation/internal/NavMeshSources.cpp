/*
 * Finds the colliders in the loaded scenes and feeds them to a NavMeshGeometry, either as solid
 * triangles or as cut-outs. Both uses share one conversion from collider to world-space shape, so
 * an obstacle's footprint comes from the same vertices its solid form would have. Output is
 * appended, so the caller decides when the geometry is cleared.
 */
#include "engine/navigation/internal/NavMeshSources.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/internal/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// The collider's shape in world space, with the scale rules the physics shapes follow.
void AddShape(const Collider& collider, NavMeshGeometry& out) {
    const Transform& t = collider.transform();
    switch (collider.shapeType()) {
        case Collider::ShapeType::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            const Vector3 s = box.size();
            out.AddBox(t.localToWorldMatrix(), box.center(),
                       {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            break;
        }
        case Collider::ShapeType::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 2, -3) becomes 1.5.
            const Vector3 scale = t.lossyScale();
            const float r =
                std::fabs(sphere.radius()) * std::max(std::fabs(scale.x), MaxAbs(scale.y, scale.z));
            out.AddSphere(t.TransformPoint(sphere.center()), r);
            break;
        }
        case Collider::ShapeType::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const Vector3 scale = t.lossyScale();
            const int axis = capsule.direction();
            const float axisScale = std::fabs(scale[axis]);
            const float radialScale = axis == 0   ? MaxAbs(scale.y, scale.z)
                                      : axis == 1 ? MaxAbs(scale.x, scale.z)
                                                  : MaxAbs(scale.x, scale.y);
            const float r = std::fabs(capsule.radius()) * radialScale;
            // The height includes both caps. Height 2 and radius 0.5 at scale 1 leave a half
            // segment of 0.5; a height below the diameter clamps to 0, and AddCapsule then makes a
            // sphere.
            const float halfSegment =
                std::max(0.0f, std::fabs(capsule.height()) * axisScale * 0.5f - r);
            Vector3 localAxis = Vector3::zero;
            localAxis[axis] = 1.0f;
            const Vector3 c = t.TransformPoint(capsule.center());
            // Only the rotation is applied, because halfSegment already carries the scale.
            const Vector3 d = (t.rotation() * localAxis) * halfSegment;
            out.AddCapsule(c - d, c + d, r);
            break;
        }
    }
}

}  // namespace

void NavMeshSources::Collect(NavMeshGeometry& geometry) {
    for (Collider* c : FindObjectsOfType<Collider>()) {
        if (!c->enabled() || c->isTrigger() || c->attachedRigidbody()) continue;
        AddShape(*c, geometry);
    }
    CollectObstacles(geometry);
}

// Can run without Collect when only the cut-outs are wanted.
void NavMeshSources::CollectObstacles(NavMeshGeometry& geometry) {
    // Scratch buffers, emptied for each collider so that no points leak from one footprint into
    // the next.
    NavMeshGeometry shape;
    std::vector<Vector3> points;
    for (NavMeshObstacle* o : FindObjectsOfType<NavMeshObstacle>()) {
        if (!o->enabled()) continue;
        for (Collider* c : o->GetComponentsInChildren<Collider>()) {
            // Triggers and colliders with a Rigidbody count here, unlike in Collect.
            if (!c->enabled()) continue;
            shape.Clear();
            AddShape(*c, shape);
            const std::vector<float>& v = shape.vertices();
            points.clear();
            for (std::size_t i = 0; i + 2 < v.size(); i += 3)
                points.emplace_back(v[i], v[i + 1], v[i + 2]);
            // A collider that produced no vertices, such as a sphere of radius 0, is ignored by
            // AddObstacle for having fewer than three points.
            geometry.AddObstacle(points);
        }
    }
}

}  // namespace engine
