#pragma once
// Turns world geometry into a single-tile Detour navmesh: voxelise the triangles, keep the upward
// spans an agent fits on and can step between, cut out obstacles, shrink by the agent radius, and
// trace the result into convex polygons with a height detail mesh.
//
// Every polygon is area 0 ("Walkable") with flag 1, so a query filter's include flags are an area
// mask. A single tile holds at most 65535 vertices; a level too big for that at the configured
// cell size fails to build with an error.

#include <memory>

#include "engine/navigation/NavMeshBuildResult.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/internal/NavMeshGeometry.h"

class dtNavMesh;

namespace engine {

struct DetourNavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourNavMeshPtr = std::unique_ptr<dtNavMesh, DetourNavMeshDeleter>;

class NavMeshBuilder {
public:
    static constexpr unsigned short kWalkableFlag = 1;

    // Stages: check the input, voxelise, partition, trace polygons, make the Detour mesh. `mesh`
    // is left null when nothing walkable came out of the geometry or a stage failed; the result
    // then says why.
    static NavMeshBuildResult Build(const NavMeshGeometry& geometry,
                                    const NavMeshBuildSettings& settings, DetourNavMeshPtr& mesh);
};

}  // namespace engine
