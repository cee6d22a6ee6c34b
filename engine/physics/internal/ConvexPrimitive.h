#pragma once
// A ball, box or capsule as placed in the world, and whether two of them touch (touching counts).
// Trigger pairs and the sphere overlap query decide contact with these exact tests: Bullet's
// general solver for convex shapes runs a full penetration search for every pair that overlaps,
// which is most of a step's cost when zones hold bodies, while the answer needed is only yes or no.
//
// A ball is a capsule whose segment has no length, so three tests cover every pair: segment
// against segment, segment against box, box against box (separating axes).

#include <btBulletCollisionCommon.h>

namespace engine::detail {

struct ConvexPrimitive {
    enum class Kind : unsigned char { Capsule, Box };

    Kind kind = Kind::Capsule;
    btVector3 center{0, 0, 0};
    // Capsule: from the centre to the centre of one cap, zero for a ball.
    btVector3 halfSegment{0, 0, 0};
    btScalar radius = 0;
    // Box: its axes as the columns, and the half size along each.
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    btVector3 halfExtents{0, 0, 0};

    static ConvexPrimitive Ball(const btVector3& center, btScalar radius);
    // The shape at `pose`; false, and `out` untouched, for a shape that is none of the three.
    static bool Of(const btCollisionShape& shape, const btTransform& pose, ConvexPrimitive& out);
    static bool IsPrimitive(const btCollisionShape& shape);

    bool Touches(const ConvexPrimitive& other) const;
};

}  // namespace engine::detail
