#pragma once
// Gathers a navmesh build's input from the loaded scenes: the solid static colliders (enabled, not
// triggers, no Rigidbody up their hierarchy) as triangles, and the colliders of enabled
// NavMeshObstacles as cut-outs.

namespace engine {

class NavMeshGeometry;

class NavMeshSources {
public:
    static void Collect(NavMeshGeometry& geometry);
    // The cut-outs alone.
    static void CollectObstacles(NavMeshGeometry& geometry);
};

}  // namespace engine
