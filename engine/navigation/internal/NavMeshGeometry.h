#pragma once
// The world-space input of a navmesh build: a triangle soup of walkable and blocking surfaces,
// and the footprints of obstacles whose area is cut out of the mesh. Shapes are added as closed
// convex meshes wound outwards, so that the builder can tell upward faces from the rest.

#include <span>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMeshGeometry {
public:
    // A convex outline on the ground plane (x, z; y unused) and the height range it blocks.
    struct Obstacle {
        std::vector<float> outline;  // (x, 0, z) triples, counter-clockwise
        float minY = 0;
        float maxY = 0;
    };

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // A box of the given local center and size, placed by a local-to-world matrix (12 triangles).
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);
    void AddSphere(const Vector3& center, float radius);
    // The capsule around the segment a-b; a sphere when the two coincide.
    void AddCapsule(const Vector3& a, const Vector3& b, float radius);
    // Cuts out the convex hull of the points' ground projection, over their height range.
    void AddObstacle(std::span<const Vector3> points);

    void Clear();
    bool empty() const { return triangles_.empty(); }

    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Obstacle>& obstacles() const { return obstacles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

private:
    int AddVertex(const Vector3& v);
    // Adds the triangle facing away from `inside`.
    void AddOutwardTriangle(int a, int b, int c, const Vector3& inside);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<Obstacle> obstacles_;
};

}  // namespace engine
