#include "engine/physics/internal/ConvexPrimitive.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

constexpr btScalar kDegenerate = btScalar(1e-12);
// Added to the cosines of the box-box test so that near-parallel edges (a cross product of almost
// nothing) cannot make an axis separate boxes that touch.
constexpr btScalar kParallel = btScalar(1e-6);

btScalar Clamp01(btScalar v) {
    return std::min(std::max(v, btScalar(0)), btScalar(1));
}

// Squared distance between the segments p1 + s d1 and p2 + t d2, s and t in [0, 1].
btScalar SegmentSegmentSq(const btVector3& p1, const btVector3& d1, const btVector3& p2,
                          const btVector3& d2) {
    const btVector3 r = p1 - p2;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= kDegenerate && e <= kDegenerate) return r.length2();
    if (a <= kDegenerate) {
        t = Clamp01(f / e);
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kDegenerate) {
            s = Clamp01(-c / a);
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            // Parallel segments: any s will do; the clamps below find the matching t.
            s = denom > 0 ? Clamp01((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return (p1 + d1 * s - (p2 + d2 * t)).length2();
}

// Squared distance between the segment p + t d (t in [0, 1]) and the box of half size h at the
// origin, all in the box's frame. The squared distance of a point to a box is a sum over the axes
// of how far it sticks out, which along the segment changes form only where it crosses a face
// plane: between those crossings it is one quadratic, minimised in closed form.
btScalar SegmentBoxSq(const btVector3& p, const btVector3& d, const btVector3& h) {
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) <= kDegenerate) continue;
        for (const btScalar face : {-h[i], h[i]}) {
            const btScalar t = (face - p[i]) / d[i];
            if (!(t > 0 && t < 1)) continue;
            // Insertion keeps the few cuts in order.
            int k = n++;
            for (; k > 0 && cuts[k - 1] > t; --k)
                cuts[k] = cuts[k - 1];
            cuts[k] = t;
        }
    }
    cuts[n++] = 1;
    btScalar best = BT_LARGE_FLOAT;
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar lo = cuts[k], hi = cuts[k + 1];
        const btScalar mid = (lo + hi) * btScalar(0.5);
        btVector3 offset(0, 0, 0);  // p less the face each axis sticks out past, 0 inside
        btVector3 slope(0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            const btScalar x = p[i] + d[i] * mid;
            if (x > h[i]) {
                offset[i] = p[i] - h[i];
                slope[i] = d[i];
            } else if (x < -h[i]) {
                offset[i] = p[i] + h[i];
                slope[i] = d[i];
            }
        }
        const btScalar a = slope.length2();
        const btScalar t =
            a > kDegenerate ? std::min(std::max(-offset.dot(slope) / a, lo), hi) : lo;
        best = std::min(best, (offset + slope * t).length2());
        if (best == 0) break;
    }
    return best;
}

bool CapsuleTouchesBox(const ConvexPrimitive& capsule, const ConvexPrimitive& box) {
    // Into the box's frame: the transpose of an orthonormal basis is its inverse.
    const btVector3 start = (capsule.center - capsule.halfSegment - box.center) * box.basis;
    const btVector3 along = (capsule.halfSegment * 2) * box.basis;
    return SegmentBoxSq(start, along, box.halfExtents) <= capsule.radius * capsule.radius;
}

bool CapsulesTouch(const ConvexPrimitive& a, const ConvexPrimitive& b) {
    const btScalar reach = a.radius + b.radius;
    return SegmentSegmentSq(a.center - a.halfSegment, a.halfSegment * 2, b.center - b.halfSegment,
                            b.halfSegment * 2) <= reach * reach;
}

// Separating axes of two boxes: their 3 + 3 face normals and the 9 cross products of their edges.
bool BoxesTouch(const ConvexPrimitive& a, const ConvexPrimitive& b) {
    btScalar r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        const btVector3 ai = a.basis.getColumn(i);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ai.dot(b.basis.getColumn(j));
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    }
    const btVector3 between = b.center - a.center;
    const btScalar t[3] = {between.dot(a.basis.getColumn(0)), between.dot(a.basis.getColumn(1)),
                           between.dot(a.basis.getColumn(2))};
    const btVector3& ea = a.halfExtents;
    const btVector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(along) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const btScalar rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(along) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

ConvexPrimitive ConvexPrimitive::Ball(const btVector3& center, btScalar radius) {
    ConvexPrimitive p;
    p.center = center;
    p.radius = radius;
    return p;
}

bool ConvexPrimitive::IsPrimitive(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
        case CAPSULE_SHAPE_PROXYTYPE:
        case BOX_SHAPE_PROXYTYPE:
            return true;
        default:
            return false;
    }
}

bool ConvexPrimitive::Of(const btCollisionShape& shape, const btTransform& pose,
                         ConvexPrimitive& out) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out = Ball(pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius());
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            out = Ball(pose.getOrigin(), capsule.getRadius());
            out.halfSegment =
                pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE:
            out = ConvexPrimitive{};
            out.kind = Kind::Box;
            out.center = pose.getOrigin();
            out.basis = pose.getBasis();
            out.halfExtents = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return true;
        default:
            return false;
    }
}

bool ConvexPrimitive::Touches(const ConvexPrimitive& other) const {
    if (kind == Kind::Capsule) {
        return other.kind == Kind::Capsule ? CapsulesTouch(*this, other)
                                           : CapsuleTouchesBox(*this, other);
    }
    return other.kind == Kind::Capsule ? CapsuleTouchesBox(other, *this) : BoxesTouch(*this, other);
}

}  // namespace engine::detail
