#pragma once
// The agent the navmesh is built for, and the voxel grid it is built on. The mesh is shrunk by
// agentRadius from every wall, so an agent of that radius walks anywhere on it; agents of another
// radius share the same mesh.

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;  // clearance needed under overhangs
    float agentClimb = 0.4f;   // highest step walked up or down
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    // Horizontal and vertical voxel size. A quarter of the radius keeps the erosion exact (four
    // cells) and the mesh within a few centimetres of the walls; climb and height divide evenly.
    float cellSize = 0.125f;
    float cellHeight = 0.1f;
};

}  // namespace engine
