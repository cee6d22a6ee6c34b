#include "engine/navigation/internal/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Larger voxel grids than this are a configuration mistake (a huge level at a tiny cell size)
// and would take seconds and gigabytes; refuse them instead.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

class BuildLog : public rcContext {
public:
    BuildLog() : rcContext(false) { enableLog(true); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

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

NavMeshBuildResult CheckInput(const NavMeshGeometry& geometry,
                              const NavMeshBuildSettings& settings) {
    if (geometry.empty()) return {NavMeshBuildStatus::NothingWalkable, "no walkable geometry"};
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || !(settings.agentRadius >= 0) ||
        !(settings.agentHeight > 0) || !(settings.agentClimb >= 0)) {
        return {NavMeshBuildStatus::InvalidSettings,
                "invalid build settings: cell sizes and agent height must be positive"};
    }
    return {};
}

rcConfig MakeConfig(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch - 1e-4f));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch + 1e-4f));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Regions under a quarter square metre are noise (ledges, crate tops); regions under four
    // square metres merge into a neighbour.
    cfg.minRegionArea = static_cast<int>(0.25f / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(4.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Agents stand on the detail mesh: keep it within half a cell of the voxel surface.
    cfg.detailSampleDist = cfg.cs * 4.0f;
    cfg.detailSampleMaxError = cfg.ch * 0.5f;
    rcCalcBounds(geometry.vertices().data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
    // Recast rounds span tops up to the next cell. Starting the grid a hair above a multiple of
    // the cell height keeps surfaces at such multiples (most level geometry) where they are,
    // instead of a whole cell higher when float rounding lands them just past a boundary.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch + 1e-3f;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

NavMeshBuildResult CheckGrid(const rcConfig& cfg) {
    if (static_cast<long long>(cfg.width) * cfg.height <= kMaxGridCells) return {};
    return {NavMeshBuildStatus::InvalidSettings,
            "navmesh build refused: the geometry spans " + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells; use a larger cell size"};
}

// Voxelises the triangles and keeps the walkable spans an agent fits on and can step between.
NavMeshBuildResult Voxelise(const NavMeshGeometry& geometry, const rcConfig& cfg, BuildLog& log,
                            CompactHeightfield& chf) {
    const float* verts = geometry.vertices().data();
    const int nverts = geometry.vertexCount();
    const int* tris = geometry.triangles().data();
    const int ntris = geometry.triangleCount();

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return Failed("the heightfield", log);
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&log, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&log, verts, nverts, tris, areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return Failed("rasterising", log);
    rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);

    chf.reset(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Failed("the compact heightfield", log);
    return {};
}

// Cuts out the obstacles, shrinks the walkable area by the agent radius and splits it into
// regions.
NavMeshBuildResult Partition(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                             const rcConfig& cfg, BuildLog& log, rcCompactHeightfield& chf) {
    // Obstacles are cut before the erosion so that agents keep their radius from them too. A span
    // is blocked when the obstacle reaches into the agent's height above it.
    for (const NavMeshGeometry::Obstacle& o : geometry.obstacles()) {
        rcMarkConvexPolyArea(&log, o.outline.data(), static_cast<int>(o.outline.size() / 3),
                             o.minY - settings.agentHeight, o.maxY + cfg.ch, RC_NULL_AREA, chf);
    }
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&log, cfg.walkableRadius, chf))
        return Failed("eroding by the agent radius", log);
    if (!rcBuildDistanceField(&log, chf) ||
        !rcBuildRegions(&log, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Failed("the regions", log);
    return {};
}

// Traces the regions into convex polygons and the height detail that agents stand on.
NavMeshBuildResult TracePolygons(const rcConfig& cfg, BuildLog& log, rcCompactHeightfield& chf,
                                 PolyMesh& pmesh, PolyMeshDetail& dmesh) {
    ContourSet contours(rcAllocContourSet());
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
    if (pmesh->npolys == 0) {
        return {NavMeshBuildStatus::NothingWalkable,
                "no walkable surface: nothing upward-facing is large enough for the agent"};
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->areas[i] = 0;
        pmesh->flags[i] = NavMeshBuilder::kWalkableFlag;
    }
    return {};
}

NavMeshBuildResult CreateDetourMesh(const NavMeshBuildSettings& settings, const rcConfig& cfg,
                                    const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                                    DetourNavMeshPtr& mesh) {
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
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return {NavMeshBuildStatus::Failed,
                "navmesh build failed at the Detour tile data (too many vertices for one tile?)"};
    }
    DetourNavMeshPtr built(dtAllocNavMesh());
    if (!built || dtStatusFailed(built->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return {NavMeshBuildStatus::Failed, "navmesh build failed at the Detour navmesh"};
    }
    mesh = std::move(built);
    return {};
}

}  // namespace

void DetourNavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                         const NavMeshBuildSettings& settings,
                                         DetourNavMeshPtr& mesh) {
    mesh.reset();
    if (NavMeshBuildResult checked = CheckInput(geometry, settings); !checked) return checked;
    const rcConfig cfg = MakeConfig(geometry, settings);
    if (NavMeshBuildResult checked = CheckGrid(cfg); !checked) return checked;

    BuildLog log;
    CompactHeightfield chf;
    PolyMesh pmesh;
    PolyMeshDetail dmesh;
    if (NavMeshBuildResult r = Voxelise(geometry, cfg, log, chf); !r) return r;
    if (NavMeshBuildResult r = Partition(geometry, settings, cfg, log, *chf); !r) return r;
    if (NavMeshBuildResult r = TracePolygons(cfg, log, *chf, pmesh, dmesh); !r) return r;
    return CreateDetourMesh(settings, cfg, *pmesh, *dmesh, mesh);
}

}  // namespace engine
