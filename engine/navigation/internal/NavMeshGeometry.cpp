/*
 * Builds the triangle soup and the obstacle footprints that a navmesh build reads. Boxes, spheres
 * and capsules are reduced to corner points in the shared vertex array, then joined by triangles
 * that are each turned away from a point inside the shape. That makes winding independent of the
 * corner order and of mirrored transforms, but it holds only for convex shapes. Obstacles take a
 * separate path: their points are flattened to x and z, wrapped in a convex hull and stored with
 * their height range.
 */
#include "engine/navigation/internal/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Coarse enough to keep builds quick, fine enough that the walkable cap of a sphere or capsule
// lies within a voxel of the real surface.
constexpr int kSegments = 12;
// Rings sit 90 / 3 = 30 degrees apart, poles not counted. A sphere therefore has 5 rings of 12
// plus 2 poles, 62 vertices, and a capsule 6 rings, 74 vertices.
constexpr int kHalfRings = 3;

// Expects a unit axis. Near vertical, a cross product with up would shrink towards zero and could
// not be normalized, so right takes over from 0.9 on.
Vector3 AnyPerpendicular(const Vector3& axis) {
    const Vector3 other = std::fabs(axis.y) < 0.9f ? Vector3::up : Vector3::right;
    return Vector3::Cross(axis, other).normalized();
}

// Twice the signed area of o, a, b on the x-z plane. For (0,0), (1,0), (0,1) it is 1; swapping the
// last two gives -1, and points on one line give 0.
float Cross2(const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

}  // namespace

int NavMeshGeometry::AddVertex(const Vector3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

// Keeps the caller's winding and drops nothing, since a lone triangle has no inside to be turned
// away from.
void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const int i = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    triangles_.insert(triangles_.end(), {i, i + 1, i + 2});
}

void NavMeshGeometry::AddOutwardTriangle(int a, int b, int c, const Vector3& inside) {
    auto at = [this](int i) {
        const float* p = &vertices_[static_cast<std::size_t>(i) * 3];
        return Vector3(p[0], p[1], p[2]);
    };
    const Vector3 pa = at(a), pb = at(b), pc = at(c);
    const Vector3 normal = Vector3::Cross(pb - pa, pc - pa);
    // The normal is twice the area long, so this drops slivers below about 5e-7 square units,
    // whose direction would be mostly rounding error.
    if (normal.sqrMagnitude() < 1e-12f) return;
    const Vector3 centroid = (pa + pb + pc) / 3.0f;
    if (Vector3::Dot(normal, centroid - inside) < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
}

void NavMeshGeometry::AddBox(const Matrix4x4& localToWorld, const Vector3& center,
                             const Vector3& size) {
    const Vector3 half = size * 0.5f;
    const int first = vertexCount();
    for (int i = 0; i < 8; ++i) {
        // Corner 5, binary 101, lies at +x, -y, +z.
        const Vector3 local(center.x + ((i & 1) ? half.x : -half.x),
                            center.y + ((i & 2) ? half.y : -half.y),
                            center.z + ((i & 4) ? half.z : -half.z));
        AddVertex(localToWorld.MultiplyPoint3x4(local));
    }
    const Vector3 inside = localToWorld.MultiplyPoint3x4(center);
    // Each face as four corner indices in order around it; bit 0 is x, bit 1 y, bit 2 z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // The corner lists do not share one winding; AddOutwardTriangle settles it for each half of
    // the face.
    for (const auto& f : kFaces) {
        AddOutwardTriangle(first + f[0], first + f[1], first + f[2], inside);
        AddOutwardTriangle(first + f[0], first + f[2], first + f[3], inside);
    }
}

void NavMeshGeometry::AddSphere(const Vector3& center, float radius) {
    AddCapsule(center, center, radius);
}

void NavMeshGeometry::AddCapsule(const Vector3& a, const Vector3& b, float radius) {
    // Written as a negation so that a NaN radius is turned away too.
    if (!(radius > 0)) return;
    const Vector3 along = b - a;
    const bool sphere = along.sqrMagnitude() < 1e-12f;
    const Vector3 axis = sphere ? Vector3::up : along.normalized();
    const Vector3 u = AnyPerpendicular(axis);
    const Vector3 v = Vector3::Cross(axis, u);
    const Vector3 inside = (a + b) * 0.5f;

    // Rings between the pole below a and the pole above b: the lower half-sphere's around a up
    // to its equator, the upper half-sphere's around b from its equator (shared by a sphere).
    const int bottom = AddVertex(a - axis * radius);
    std::vector<int> ringStarts;
    auto addRing = [&](const Vector3& c, float latitudeDegrees) {
        const float lat = latitudeDegrees * Mathf::Deg2Rad;
        const float ringRadius = radius * std::cos(lat);
        const Vector3 ringCenter = c + axis * (radius * std::sin(lat));
        ringStarts.push_back(vertexCount());
        for (int s = 0; s < kSegments; ++s) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
            AddVertex(ringCenter + (u * std::cos(angle) + v * std::sin(angle)) * ringRadius);
        }
    };
    // Latitudes -60, -30 and 0.
    for (int k = 1; k <= kHalfRings; ++k)
        addRing(a, -90.0f + 90.0f * static_cast<float>(k) / kHalfRings);
    // A capsule adds 0, 30 and 60, and the band between its two equators becomes the cylinder
    // wall. A sphere starts at 30, as its equator already exists.
    for (int k = sphere ? 1 : 0; k < kHalfRings; ++k)
        addRing(b, 90.0f * static_cast<float>(k) / kHalfRings);
    const int top = AddVertex(b + axis * radius);

    for (int s = 0; s < kSegments; ++s) {
        const int next = (s + 1) % kSegments;
        AddOutwardTriangle(bottom, ringStarts.front() + s, ringStarts.front() + next, inside);
        AddOutwardTriangle(top, ringStarts.back() + s, ringStarts.back() + next, inside);
        // Joins neighbouring rings with two triangles per segment; ringStarts must run from bottom
        // to top for this.
        for (std::size_t r = 0; r + 1 < ringStarts.size(); ++r) {
            const int lo = ringStarts[r], hi = ringStarts[r + 1];
            AddOutwardTriangle(lo + s, lo + next, hi + next, inside);
            AddOutwardTriangle(lo + s, hi + next, hi + s, inside);
        }
    }
}

void NavMeshGeometry::AddObstacle(std::span<const Vector3> points) {
    if (points.size() < 3) return;
    std::vector<Vector3> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(), [](const Vector3& p, const Vector3& q) {
        return p.x < q.x || (p.x == q.x && p.z < q.z);
    });
    // Monotone chain: the lower hull, then the upper, counter-clockwise seen from above.
    std::vector<Vector3> hull(2 * sorted.size());
    std::size_t k = 0;
    for (const Vector3& p : sorted) {
        // Popping on zero as well removes repeated points and points along a straight edge.
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // Starts at the second-last point, because the last already ends the lower hull; `lower` keeps
    // the pops from eating into that hull. A unit square ends with k = 5: four corners and the
    // first again.
    for (std::size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
        const Vector3& p = sorted[i];
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    if (k < 4) return;  // the last point repeats the first; fewer than three corners is no area
    Obstacle obstacle;
    obstacle.minY = Mathf::Infinity;
    obstacle.maxY = Mathf::NegativeInfinity;
    // Goes over all points, since the highest or lowest may lie inside the hull.
    for (const Vector3& p : points) {
        obstacle.minY = std::min(obstacle.minY, p.y);
        obstacle.maxY = std::max(obstacle.maxY, p.y);
    }
    for (std::size_t i = 0; i + 1 < k; ++i)
        obstacle.outline.insert(obstacle.outline.end(), {hull[i].x, 0.0f, hull[i].z});
    obstacles_.push_back(std::move(obstacle));
}

void NavMeshGeometry::Clear() {
    vertices_.clear();
    triangles_.clear();
    obstacles_.clear();
}

}  // namespace engine
