/*
 * Turns level triangles and obstacle outlines into a tiled Detour navmesh, and remakes single
 * tiles when obstacles change. A build voxelises each tile once and keeps the result with a copy
 * of its span areas, before obstacles or erosion touch them. Both the build and a later tile
 * rebuild then go through the same steps: restore those areas, cut the obstacles, erode, split
 * into regions, trace polygons, pack Detour data. A rebuild therefore skips the rasterising, but
 * needs the tiles kept from a successful build. A default-constructed result means success, and no
 * data with success means a tile without polygons.
 */
#include "engine/navigation/internal/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Larger voxel grids than this are a configuration mistake (a huge level at a tiny cell size)
// and would take seconds and gigabytes; refuse them instead.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
// The tile and polygon bits of a 32-bit polygon reference; the other 10 tell a rebuilt tile's
// polygons from the ones it replaced.
constexpr int kTileAndPolyBits = 22;

// Gathers Recast's error messages, joined by "; ", so that a failed stage can give the reason in
// its result.
class BuildLog : public rcContext {
public:
    // The base constructor's false switches off both logging and timers; only logging is switched
    // back on, without which doLog would not be called.
    BuildLog() : rcContext(false) { enableLog(true); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

// Recast objects must go back through their own rcFree function. Taking it as a template argument
// keeps the deleter empty, so the unique_ptr stores no extra function pointer.
template <typename T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield,
                    RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

NavMeshBuildResult Failed(const std::string& stage, const BuildLog& log) {
    std::string message = "navmesh build failed at " + stage;
    if (!log.errors.empty()) message += ": " + log.errors;
    return {NavMeshBuildStatus::Failed, std::move(message)};
}

// Runs before any value is divided by a cell size. A zero radius or climb is allowed.
NavMeshBuildResult CheckInput(const NavMeshGeometry& geometry,
                              const NavMeshBuildSettings& settings) {
    if (geometry.empty()) return {NavMeshBuildStatus::NothingWalkable, "no walkable geometry"};
    // The comparisons are negated rather than reversed so that NaN, which fails every comparison,
    // is refused too.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || !(settings.agentRadius >= 0) ||
        !(settings.agentHeight > 0) || !(settings.agentClimb >= 0)) {
        return {NavMeshBuildStatus::InvalidSettings,
                "invalid build settings: cell sizes and agent height must be positive"};
    }
    return {};
}

// Converts the settings from world units to cells. Agent height and radius round up and climb
// rounds down, so rounding errs towards less walkable space.
rcConfig MakeConfig(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // The small tolerance absorbs float error: a quotient of 10.00001 gives 10 cells, not 11. For
    // climb below it works the other way, so 3.99999 gives 4, not 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch - 1e-4f));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch + 1e-4f));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs - 1e-4f));
    // Wall edges are split at 12 world units, given in cells: 48 at a cell size of 0.25. The
    // simplification error below is in cells as well.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Regions under a quarter square metre are noise (ledges, crate tops), unless a tile's edge
    // cuts them.
    cfg.minRegionArea = static_cast<int>(0.25f / (cfg.cs * cfg.cs));
    // Detour refuses tile data whose polygons may have more vertices than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Agents stand on the detail mesh: keep it within half a cell of the voxel surface.
    cfg.detailSampleDist = cfg.cs * 4.0f;
    cfg.detailSampleMaxError = cfg.ch * 0.5f;
    // Obstacles do not widen the bounds. As an example of the vertical shift below: with the
    // lowest vertex at 0 and a cell height of 0.2, the grid starts at -0.199; a floor at 0 is
    // 0.995 cells up, rounds to 1 and lands at 0.001.
    rcCalcBounds(geometry.vertices().data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
    // Recast rounds span tops up to the next cell. Starting the grid a hair above a multiple of
    // the cell height keeps surfaces at such multiples (most level geometry) where they are,
    // instead of a whole cell higher when float rounding lands them just past a boundary.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch + 1e-3f;
    // In Recast the grid's height counts cells along z, not upwards.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Widened to 64 bits before multiplying so that a huge grid cannot overflow the test meant to
// refuse it. A grid of exactly the limit passes.
NavMeshBuildResult CheckGrid(const rcConfig& cfg) {
    if (static_cast<long long>(cfg.width) * cfg.height <= kMaxGridCells) return {};
    return {NavMeshBuildStatus::InvalidSettings,
            "navmesh build refused: the geometry spans " + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells; use a larger cell size"};
}

// Tile (tx, ty) of the grid, with its border.
rcConfig TileConfig(const rcConfig& grid, int tx, int ty) {
    rcConfig cfg = grid;
    cfg.tileSize = NavMeshBuilder::kTileCells;
    // Erosion also eats inwards from the rim of the voxel grid. The border takes that loss, so
    // walkable ground is not shrunk at the seams between tiles; with a radius of 2 cells it is 5
    // cells wide on each side.
    cfg.borderSize = grid.walkableRadius + 3;
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.width;
    const float edge = static_cast<float>(cfg.tileSize) * grid.cs;
    const float border = static_cast<float>(cfg.borderSize) * grid.cs;
    // If a tile's edge were 10 units and its border 1, tile 2 of a grid starting at 0 would cover
    // 19 to 31. The vertical bounds stay those of the whole grid.
    cfg.bmin[0] = grid.bmin[0] + static_cast<float>(tx) * edge - border;
    cfg.bmin[2] = grid.bmin[2] + static_cast<float>(ty) * edge - border;
    cfg.bmax[0] = grid.bmin[0] + static_cast<float>(tx + 1) * edge + border;
    cfg.bmax[2] = grid.bmin[2] + static_cast<float>(ty + 1) * edge + border;
    return cfg;
}

// Voxelises the triangles (walkable or not by `areas`) into the tile and keeps the walkable spans
// an agent fits on and can step between.
NavMeshBuildResult Voxelise(const NavMeshGeometry& geometry, const unsigned char* areas,
                            const rcConfig& cfg, BuildLog& log, CompactHeightfield& chf) {
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return Failed("the heightfield", log);
    // Unwalkable triangles are rasterised too, since walls and ceilings limit the room above the
    // floors.
    if (!rcRasterizeTriangles(&log, geometry.vertices().data(), geometry.vertexCount(),
                              geometry.triangles().data(), areas, geometry.triangleCount(), *solid,
                              cfg.walkableClimb))
        return Failed("rasterising", log);
    // Must come before the ledge filter: it makes low obstacles such as kerbs walkable again, and
    // would otherwise undo what that filter removed.
    rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);

    // The solid heightfield is freed on return; later steps need just this compact form of the
    // open space above the spans.
    chf.reset(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Failed("the compact heightfield", log);
    return {};
}

// Compares the outline's bounding rectangle in x and z with the tile including its border, because
// an obstacle in the border still erodes ground inside the tile. The outline holds three floats
// per vertex and must have at least one vertex. Touching edges count.
bool Overlaps(const NavMeshGeometry::Obstacle& o, const rcConfig& cfg) {
    float minX = o.outline[0], maxX = o.outline[0], minZ = o.outline[2], maxZ = o.outline[2];
    for (std::size_t i = 3; i + 2 < o.outline.size(); i += 3) {
        minX = std::min(minX, o.outline[i]);
        maxX = std::max(maxX, o.outline[i]);
        minZ = std::min(minZ, o.outline[i + 2]);
        maxZ = std::max(maxZ, o.outline[i + 2]);
    }
    return maxX >= cfg.bmin[0] && minX <= cfg.bmax[0] && maxZ >= cfg.bmin[2] && minZ <= cfg.bmax[2];
}

// Cuts out the obstacles, shrinks the walkable area by the agent radius and splits it into
// regions.
NavMeshBuildResult Partition(std::span<const NavMeshGeometry::Obstacle> obstacles,
                             const NavMeshBuildSettings& settings, const rcConfig& cfg,
                             BuildLog& log, rcCompactHeightfield& chf) {
    // Obstacles are cut before the erosion so that agents keep their radius from them too. A span
    // is blocked when the obstacle reaches into the agent's height above it.
    for (const NavMeshGeometry::Obstacle& o : obstacles) {
        if (!Overlaps(o, cfg)) continue;
        // With an agent height of 2 and an obstacle starting at 3, floors from 1 upwards are
        // blocked: an agent on 1.5 would reach 3.5. The extra cell at the top allows for span tops
        // having been rounded up. The outline must be convex.
        rcMarkConvexPolyArea(&log, o.outline.data(), static_cast<int>(o.outline.size() / 3),
                             o.minY - settings.agentHeight, o.maxY + cfg.ch, RC_NULL_AREA, chf);
    }
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&log, cfg.walkableRadius, chf))
        return Failed("eroding by the agent radius", log);
    // Layer partitioning needs no distance field built beforehand. Passing the border size keeps
    // the border cells from becoming polygons.
    if (!rcBuildLayerRegions(&log, chf, cfg.borderSize, cfg.minRegionArea))
        return Failed("the regions", log);
    return {};
}

// Traces the regions into convex polygons and the height detail that agents stand on. A tile
// without any leaves `pmesh` with no polygons.
NavMeshBuildResult TracePolygons(const rcConfig& cfg, BuildLog& log, rcCompactHeightfield& chf,
                                 PolyMesh& pmesh, PolyMeshDetail& dmesh) {
    ContourSet contours(rcAllocContourSet());
    // The flag applies the maximum edge length to edges along walls, leaving those between regions
    // whole.
    if (!contours || !rcBuildContours(&log, chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                      *contours, RC_CONTOUR_TESS_WALL_EDGES))
        return Failed("the contours", log);
    pmesh.reset(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&log, *contours, cfg.maxVertsPerPoly, *pmesh))
        return Failed("the polygon mesh", log);
    dmesh.reset(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&log, *pmesh, chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return Failed("the detail mesh", log);
    // The detail builder lifts its vertices a cell above the span tops that the polygon
    // vertices sit on; put them back so that agents stand on the surface.
    for (int i = 0; i < dmesh->nverts; ++i)
        dmesh->verts[i * 3 + 1] -= cfg.ch;
    // Recast leaves the flags zero, and a Detour query filter passes no polygon without a flag it
    // includes.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->areas[i] = 0;
        pmesh->flags[i] = NavMeshBuilder::kWalkableFlag;
    }
    return {};
}

// The Detour data of tile (tx, ty); null data for a tile without polygons.
NavMeshBuildResult CreateTileData(const NavMeshBuildSettings& settings, const rcConfig& cfg, int tx,
                                  int ty, int maxPolys, const rcPolyMesh& pmesh,
                                  const rcPolyMeshDetail& dmesh, unsigned char*& data, int& size) {
    data = nullptr;
    size = 0;
    if (pmesh.npolys == 0) return {};
    // A polygon's index must fit the bits that the polygon reference leaves beside the tile index.
    if (pmesh.npolys > maxPolys) {
        return {NavMeshBuildStatus::Failed,
                "navmesh build failed: a tile of " + std::to_string(pmesh.npolys) +
                    " polygons is over the " + std::to_string(maxPolys) +
                    " a tile may have in a level this large; use a larger cell size"};
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    // Detour takes these in world units, unlike the cell counts in the config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // Recast has already taken the border off the polygon mesh's bounds, so they match the tile's
    // place in the navmesh.
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return {NavMeshBuildStatus::Failed,
                "navmesh build failed at the Detour tile data (too many vertices for one tile?)"};
    }
    return {};
}

// The smallest number of bits that can count v tiles: 1 gives 0, 5 gives 3 and 8 gives 3.
int CeilLog2(int v) {
    int bits = 0;
    while ((1 << bits) < v)
        ++bits;
    return bits;
}

}  // namespace

// Also frees the data of tiles added with DT_TILE_FREE_DATA.
void DetourNavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

// What a build leaves behind for later tile rebuilds. The grid and settings must stay those of the
// navmesh, or remade tiles would not line up with their neighbours.
struct NavMeshBuilder::Tiles {
    struct Tile {
        CompactHeightfield chf;
        std::vector<unsigned char> areas;  // the spans' areas before obstacles and erosion
    };

    NavMeshBuildSettings settings;
    rcConfig grid{};
    int columns = 0;
    int rows = 0;
    int maxPolys = 0;
    std::vector<Tile> tiles;  // row by row

    // Cuts the obstacles into the tile's voxels as they were first voxelised and makes its
    // Detour data.
    NavMeshBuildResult Make(int index, std::span<const NavMeshGeometry::Obstacle> obstacles,
                            unsigned char*& data, int& size) {
        data = nullptr;
        size = 0;
        Tile& tile = tiles[static_cast<std::size_t>(index)];
        // A tile with no spans succeeds without data.
        if (!tile.chf || tile.areas.empty()) return {};
        // Partition overwrites the areas in place. Without this restore, the cuts and erosion of
        // earlier runs would add up, and a removed obstacle would leave its hole.
        std::copy(tile.areas.begin(), tile.areas.end(), tile.chf->areas);
        // With 10 columns, index 23 is tile (3, 2).
        const int tx = index % columns, ty = index / columns;
        const rcConfig cfg = TileConfig(grid, tx, ty);
        BuildLog log;
        PolyMesh pmesh;
        PolyMeshDetail dmesh;
        if (NavMeshBuildResult r = Partition(obstacles, settings, cfg, log, *tile.chf); !r)
            return r;
        if (NavMeshBuildResult r = TracePolygons(cfg, log, *tile.chf, pmesh, dmesh); !r) return r;
        return CreateTileData(settings, cfg, tx, ty, maxPolys, *pmesh, *dmesh, data, size);
    }
};

NavMeshBuilder::NavMeshBuilder() : tiles_(std::make_unique<Tiles>()) {}
// Defined here because destroying the unique_ptr needs the complete Tiles type.
NavMeshBuilder::~NavMeshBuilder() = default;

// Leaves an empty record rather than null, so the other methods can read the tile count without a
// check.
void NavMeshBuilder::Clear() {
    tiles_ = std::make_unique<Tiles>();
}

int NavMeshBuilder::tileCount() const {
    return static_cast<int>(tiles_->tiles.size());
}

// Drops the old navmesh and tiles first, then works on local objects and hands them over at the
// very end. Any early return thus leaves a null mesh and no tiles.
NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                         const NavMeshBuildSettings& settings,
                                         DetourNavMeshPtr& mesh) {
    mesh.reset();
    Clear();
    if (NavMeshBuildResult checked = CheckInput(geometry, settings); !checked) return checked;
    const rcConfig grid = MakeConfig(geometry, settings);
    if (NavMeshBuildResult checked = CheckGrid(grid); !checked) return checked;

    auto built = std::make_unique<Tiles>();
    built->settings = settings;
    built->grid = grid;
    built->columns = (grid.width + kTileCells - 1) / kTileCells;
    built->rows = (grid.height + kTileCells - 1) / kTileCells;
    // For example, 300 tiles need 9 bits, leaving 13 of the 22, so 8192 polygons per tile.
    const int tileBits = CeilLog2(built->columns * built->rows);
    built->maxPolys = 1 << std::max(kTileAndPolyBits - tileBits, 0);
    built->tiles.resize(static_cast<std::size_t>(built->columns * built->rows));

    DetourNavMeshPtr made(dtAllocNavMesh());
    dtNavMeshParams params{};
    // Tile coordinates count from this origin, so it must be the same corner that TileConfig
    // measures from.
    rcVcopy(params.orig, grid.bmin);
    params.tileWidth = static_cast<float>(kTileCells) * grid.cs;
    params.tileHeight = params.tileWidth;
    params.maxTiles = built->columns * built->rows;
    params.maxPolys = built->maxPolys;
    if (!made || dtStatusFailed(made->init(&params)))
        return {NavMeshBuildStatus::Failed, "navmesh build failed at the Detour navmesh"};

    BuildLog log;
    // Recast marks just the triangles that are flat enough and face upwards, judged by their
    // winding; the others keep this starting value.
    std::vector<unsigned char> areas(static_cast<std::size_t>(geometry.triangleCount()),
                                     RC_NULL_AREA);
    rcMarkWalkableTriangles(&log, grid.walkableSlopeAngle, geometry.vertices().data(),
                            geometry.vertexCount(), geometry.triangles().data(),
                            geometry.triangleCount(), areas.data());
    bool anyPolygon = false;
    for (int index = 0; index < static_cast<int>(built->tiles.size()); ++index) {
        Tiles::Tile& tile = built->tiles[static_cast<std::size_t>(index)];
        const rcConfig cfg = TileConfig(grid, index % built->columns, index / built->columns);
        if (NavMeshBuildResult r = Voxelise(geometry, areas.data(), cfg, log, tile.chf); !r)
            return r;
        // Must be copied before Make runs, since that changes the areas.
        tile.areas.assign(tile.chf->areas, tile.chf->areas + tile.chf->spanCount);
        unsigned char* data = nullptr;
        int size = 0;
        if (NavMeshBuildResult r = built->Make(index, geometry.obstacles(), data, size); !r)
            return r;
        if (!data) continue;
        // On success the navmesh owns the data and frees it with the tile. On failure it is still
        // ours to free.
        if (dtStatusFailed(made->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return {NavMeshBuildStatus::Failed, "navmesh build failed at the Detour navmesh"};
        }
        anyPolygon = true;
    }
    if (!anyPolygon) {
        return {NavMeshBuildStatus::NothingWalkable,
                "no walkable surface: nothing upward-facing is large enough for the agent"};
    }
    tiles_ = std::move(built);
    mesh = std::move(made);
    return {};
}

// Appends tile indices in ascending order without clearing the list, so calls for several
// rectangles can add the same tile twice.
void NavMeshBuilder::TilesTouching(float minX, float minZ, float maxX, float maxZ,
                                   std::vector<int>& out) const {
    for (int index = 0; index < tileCount(); ++index) {
        const rcConfig cfg =
            TileConfig(tiles_->grid, index % tiles_->columns, index / tiles_->columns);
        // The bounds include the border: if tile 1 spans 10 to 20 with a border of 1, a rectangle
        // from 20.5 to 20.8 reports it as well as tile 2, because erosion around an obstacle there
        // can reach into tile 1.
        if (maxX >= cfg.bmin[0] && minX <= cfg.bmax[0] && maxZ >= cfg.bmin[2] &&
            minZ <= cfg.bmax[2])
            out.push_back(index);
    }
}

// Needs the navmesh made by this builder's last build, and the full list of obstacles, since
// cutting starts from the uncut voxels and an obstacle left out is no longer cut. If remaking
// fails, the old tile is already gone and its place stays empty.
bool NavMeshBuilder::RebuildTile(int tile, std::span<const NavMeshGeometry::Obstacle> obstacles,
                                 dtNavMesh& mesh) {
    if (tile < 0 || tile >= tileCount()) return false;
    const int tx = tile % tiles_->columns, ty = tile / tiles_->columns;
    // Detour refuses to add a tile where one already stands. Removing it also makes polygon
    // references into the old tile invalid.
    if (const dtTileRef old = mesh.getTileRefAt(tx, ty, 0)) mesh.removeTile(old, nullptr, nullptr);
    unsigned char* data = nullptr;
    int size = 0;
    if (!tiles_->Make(tile, obstacles, data, size)) return false;
    // Obstacles can cover all of a tile's ground; leaving its place empty is then a success.
    if (!data) return true;
    if (dtStatusFailed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    return true;
}

}  // namespace engine
