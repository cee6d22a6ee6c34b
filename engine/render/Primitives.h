#pragma once
// Built-in meshes made in code. The shared ones keep the usual sizes: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across standing on the y axis, a 10 x 10
// plane facing up and a unit quad in the xy plane facing -z (towards a camera that looks along
// +z). The generated shapes are new meshes each call: a disc and a ring of radius 0.5 lying flat
// and facing up, and a cone with a base of radius 0.5 on y = 0 and its tip at y = 1. Every mesh
// has outward normals, uvs and bounds; the solids are closed. The shared sphere, capsule and
// cylinder carry detail levels with fewer segments, each drawn while the shape is small enough on
// screen that its outline strays from the true one by a pixel at most.

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Primitives {
public:
    // One mesh per type for the whole process; copy it (MeshFilter::mesh) before editing.
    static const std::shared_ptr<Mesh>& Get(PrimitiveType type);

    // At least 3 segments are used whatever is asked.
    static std::shared_ptr<Mesh> Disc(int segments = 32);
    // `inner` is the hole's radius as a fraction of the outer radius, clamped to [0, 0.99].
    static std::shared_ptr<Mesh> Ring(float inner, int segments = 32);
    static std::shared_ptr<Mesh> Cone(int segments = 24);
};

// A new object named after the type with a MeshFilter of the shared mesh and a MeshRenderer with
// the default material. It has no collider: physics shapes are added separately.
GameObject& CreatePrimitive(PrimitiveType type);

}  // namespace engine
