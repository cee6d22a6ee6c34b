#pragma once
// Turns world geometry into a tiled Detour navmesh: voxelise the triangles, keep the upward spans
// an agent fits on and can step between, cut out obstacles, shrink by the agent radius, and trace
// the result into convex polygons with a height detail mesh, tile by tile.
//
// A tile is kTileCells cells square. It is voxelised with a border as wide as the agent radius
// plus a few cells, so that erosion and regions see across its edges and neighbouring tiles meet
// without seams. The builder keeps each tile's voxels as they were before obstacles were cut: a
// change of obstacles rebuilds only the tiles it reaches, from those voxels, in a small fraction
// of what a whole build costs, so that switching an obstacle never stalls a frame.
//
// Every polygon is area 0 ("Walkable") with flag 1, so a query filter's include flags are an area
// mask. Polygon references have 22 bits for tile and polygon: a level of many tiles leaves fewer
// polygons to each, and a tile over its share fails the build with an error.

#include <memory>
#include <span>
#include <vector>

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
    static constexpr int kTileCells = 64;

    NavMeshBuilder();
    ~NavMeshBuilder();
    NavMeshBuilder(const NavMeshBuilder&) = delete;
    NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

    // Stages: check the input, then for each tile voxelise, cut the obstacles, partition, trace
    // polygons and make the Detour tile. `mesh` is left null, and no tile kept, when nothing
    // walkable came out of the geometry or a stage failed; the result then says why.
    NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                             DetourNavMeshPtr& mesh);
    // Forgets the kept tiles.
    void Clear();

    // Appends to `out` the tiles whose voxels, border included, reach into the ground-plane
    // rectangle [minX, maxX] x [minZ, maxZ].
    void TilesTouching(float minX, float minZ, float maxX, float maxZ, std::vector<int>& out) const;
    // Cuts `obstacles` anew into tile `tile`'s kept voxels and puts the result in place of the
    // tile in `mesh`, the mesh of the last Build. False when a stage failed; the tile then has no
    // polygons until it is rebuilt.
    bool RebuildTile(int tile, std::span<const NavMeshGeometry::Obstacle> obstacles,
                     dtNavMesh& mesh);
    int tileCount() const;

private:
    struct Tiles;
    std::unique_ptr<Tiles> tiles_;
};

}  // namespace engine
