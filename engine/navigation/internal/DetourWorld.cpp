/*
 * Runs the navmesh and the crowd of agents on Detour. A build replaces the navmesh, binds the path
 * query to it, makes a crowd and places the registered agents. After that, Step() takes in changed
 * obstacles and objects moved by hand, caps the agents' speeds, steps the crowd and writes the
 * results back to the transforms. PlanPath() searches at once and writes the corridor straight
 * into the crowd's agent. An agent is registered while registryIndex_ is not negative, and placed
 * while crowdIndex_ is not negative; only a placed agent has a crowd agent to work on.
 */
#include "engine/navigation/internal/DetourWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/navigation/internal/NavMeshGeometry.h"
#include "engine/navigation/internal/NavMeshSources.h"

namespace engine {

namespace {

// The size of the search's node pool. A search that uses it up reports DT_OUT_OF_NODES, which
// FindPath() takes as an unfinished answer.
constexpr int kQueryNodes = 2048;
// CreateCrowd() fills the crowd's filter of this number and ParamsFor() points the agents at it,
// so both must use the same one.
constexpr int kFilterType = 0;
constexpr int kMaxStraight = DetourWorld::kMaxPathPolys + 2;
// How far sideways an agent or a destination snaps onto the mesh.
constexpr float kSnapSideways = 2.0f;
// A move of the object by less than this is no move (float noise of the parent chain).
constexpr float kMovedSqr = 1e-8f;
// A followed move or retarget must land this close to the asked point to count.
constexpr float kLandedSqr = 1e-4f;
// Below this speed the agent keeps its facing (squared, m/s).
constexpr float kTurnSpeedSqr = 1e-4f;
// A destination moved less than this is followed along the surface instead of replanned.
constexpr float kRetargetRange = 1.0f;

void ToFloats(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 FromFloats(const float* p) {
    return {p[0], p[1], p[2]};
}

// Undoes the baseOffset that Place() and WriteBack() add: with an offset of 1, an object at height
// 3 has its feet at 2.
Vector3 Feet(const NavMeshAgent& agent, const Vector3& objectPosition) {
    return objectPosition - Vector3::up * agent.baseOffset();
}

// Each avoidance quality is one of the crowd's avoidance types, numbered as the enum.
struct Quality {
    // A round tries divs * rings velocities and the centre of the pattern, so Standard comes to 7
    // * 2 + 1 = 15.
    unsigned char divs, rings, depth;  // velocity samples: directions, rings, refinements
    float range;                       // how far neighbours are looked at, in agent radii
};
// The rows must keep the order of NavMeshAgent::Avoidance: the enum's value indexes this table and
// is also the avoidance type handed to the crowd.
constexpr Quality kQualities[] = {
    {0, 0, 0, 0},   // None: the crowd samples nothing
    {5, 1, 1, 6},   // Swarm
    {7, 2, 3, 12},  // Standard
    {7, 3, 4, 16},  // Fine
};
constexpr int kQualityCount = static_cast<int>(std::size(kQualities));

const Quality& QualityOf(const NavMeshAgent& agent) {
    return kQualities[static_cast<int>(agent.avoidance())];
}

// `crowdMaxRadius` is the largest radius the crowd was made for.
dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float crowdMaxRadius) {
    dtCrowdAgentParams p{};
    p.radius = agent.radius();
    p.height = agent.height();
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = agent.speed();
    // The floor keeps the ranges below above zero for an agent of radius 0; the radius given to
    // the crowd is not changed by it.
    const float size = std::max(p.radius, 0.1f);
    // With a radius of 0.5 in a crowd made for 0.5, Standard looks max(0.5 * 12, 0.5 + 0.5 + 0.1)
    // = 6 units far. None has a range of 0 and so falls back to 1.1.
    const Quality& quality = QualityOf(agent);
    // Overlapping neighbours must always be found, or nothing pushes them apart.
    p.collisionQueryRange = std::max(size * quality.range, size + crowdMaxRadius + 0.1f);
    p.pathOptimizationRange = size * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (agent.avoidance() != NavMeshAgent::Avoidance::None)
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = static_cast<unsigned char>(agent.avoidance());
    p.queryFilterType = kFilterType;
    p.userData = const_cast<NavMeshAgent*>(&agent);
    return p;
}

}  // namespace

// The Detour objects behind the world, with the buffers that path searches share. The buffers hold
// just the latest result, so a caller has to use or copy it before the next search.
struct DetourWorld::Backend {
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    Backend() : query(dtAllocNavMeshQuery()) {
        // A polygon passes when at least one of its flag bits is set; one without flags is
        // refused. CreateCrowd() copies this filter, so the crowd and the world's own searches
        // agree.
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }

    bool FindNearest(const Vector3& point, float agentHeight, dtPolyRef& ref, float* nearest) const;
    // A path into `path` towards the target, or towards the reachable point nearest to it; `end`
    // is where it ends, `settled` that the target is out of reach for good (rather than beyond
    // what one search covers). 0 when there is no path.
    int FindPath(dtPolyRef startRef, dtPolyRef targetRef, const float* start, const float* target,
                 const dtQueryFilter& queryFilter, float* end, bool& partial, bool& settled);

    // Declared before the query and the crowd, which hold plain pointers to it: members are
    // destroyed in reverse order, so the navmesh outlives both.
    DetourNavMeshPtr navMesh;
    // Keeps the tiles' voxels, so that a change of obstacles rebuilds only the tiles it reaches.
    NavMeshBuilder builder;
    // The obstacles cut into the navmesh now.
    std::vector<NavMeshGeometry::Obstacle> carved;
    std::vector<int> changedTiles;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;

    // Scratch for path queries, so that they allocate nothing.
    dtPolyRef path[kMaxPathPolys];
    float straight[kMaxStraight * 3];
    unsigned char straightFlags[kMaxStraight];
    dtPolyRef straightRefs[kMaxStraight];
};

DetourWorld::DetourWorld() : detour_(std::make_unique<Backend>()) {}

// Agents may outlive the world, so their links are cut here; otherwise a later OnDisable() would
// call into a destroyed object.
DetourWorld::~DetourWorld() {
    for (NavMeshAgent* a : agents_) {
        a->world_ = nullptr;
        a->registryIndex_ = -1;
        a->crowdIndex_ = -1;
    }
}

// Agents that are still enabled stay registered. With the pending build cancelled, Step() does not
// build a navmesh for them automatically out of the scene that is going away.
void DetourWorld::OnSceneUnloading(Scene&) {
    Clear();
    autoBuildPending_ = false;
}

void DetourWorld::OnSceneLoaded(Scene&) {
    BuildAutomatically();
}

NavMeshBuildResult DetourWorld::Build() {
    NavMeshGeometry geometry;
    NavMeshSources::Collect(geometry);
    return BuildFrom(geometry);
}

void DetourWorld::BuildAutomatically() {
    NavMeshGeometry geometry;
    NavMeshSources::Collect(geometry);
    // A scene without walkable geometry and without agents (a menu) needs no navmesh.
    if (geometry.empty() && agents_.empty()) {
        Clear();
        autoBuildPending_ = false;
        obstaclesDirty_ = false;
        return;
    }
    BuildFrom(geometry);
}

// Replaces the navmesh. Clear() runs before the build, so a failure leaves no navmesh rather than
// the old one. Both flags are dropped first: the geometry already carries the present obstacles,
// and an automatic build that fails is not tried again on the next step.
NavMeshBuildResult DetourWorld::BuildFrom(const NavMeshGeometry& geometry) {
    autoBuildPending_ = false;
    obstaclesDirty_ = false;
    Clear();
    DetourNavMeshPtr mesh;
    NavMeshBuildResult result = detour_->builder.Build(geometry, settings_, mesh);
    if (!result) {
        if (geometry.empty()) {
            Debug::LogWarning("NavMesh not built: " + result.message());
        } else {
            Debug::LogError(result.message());
        }
        return result;
    }
    detour_->navMesh = std::move(mesh);
    // The state that Recarve() later compares the obstacles with.
    detour_->carved = geometry.obstacles();
    return Install();
}

// Makes a new navmesh usable. The query is bound first because Place() snaps agents through it. If
// the query or the crowd fails, Clear() takes the navmesh down again, so no half-built state is
// left for Step() to run on.
NavMeshBuildResult DetourWorld::Install() {
    if (!detour_->query ||
        dtStatusFailed(detour_->query->init(detour_->navMesh.get(), kQueryNodes))) {
        NavMeshBuildResult failed(NavMeshBuildStatus::Failed,
                                  "NavMesh: the path query could not be set up");
        Debug::LogError(failed.message());
        Clear();
        return failed;
    }
    // Doubling up front lets the registered agents join without remaking the crowd on the way:
    // counting from 128, 300 agents would get room for 512.
    int capacity = kInitialCrowdCapacity;
    while (capacity < static_cast<int>(agents_.size()) && capacity < kMaxCrowdAgents)
        capacity *= 2;
    if (NavMeshBuildResult crowd = CreateCrowd(capacity, maxAgentRadius()); !crowd) {
        Clear();
        return crowd;
    }
    for (NavMeshAgent* a : agents_) {
        // Noted before placing, so that if Place() fails, Step() does not take an older move of
        // the object for a new one.
        a->lastPosition_ = a->transform().position();
        Place(*a, Feet(*a, a->lastPosition_));
    }
    return {};
}

// Takes the navmesh down and marks the agents unplaced, but leaves them registered with their
// destinations, so Place() can plan for them after the next build. The query still points to the
// old navmesh until its next init(), so code must test navMesh or crowd before it searches.
void DetourWorld::Clear() {
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->cornersKnown_ = false;
        a->remainingKnown_ = false;
    }
    placedCount_ = 0;
    // The crowd points to the navmesh and therefore goes first.
    detour_->crowd.reset();
    crowdCapacity_ = 0;
    crowdMaxRadius_ = 0;
    detour_->navMesh.reset();
    detour_->builder.Clear();
    detour_->carved.clear();
}

float DetourWorld::maxAgentRadius() const {
    float r = std::max(settings_.agentRadius, 0.1f);
    for (const NavMeshAgent* a : agents_)
        r = std::max(r, a->radius());
    return r;
}

// Puts an empty crowd in place of the present one, whose agents are lost with it. A caller must
// have saved what it needs and set their crowdIndex_ to -1 beforehand.
NavMeshBuildResult DetourWorld::CreateCrowd(int capacity, float maxRadius) {
    detour_->crowd.reset(dtAllocCrowd());
    if (!detour_->crowd || !detour_->crowd->init(capacity, maxRadius, detour_->navMesh.get())) {
        NavMeshBuildResult failed(
            NavMeshBuildStatus::Failed,
            "NavMesh: the crowd for " + std::to_string(capacity) + " agents could not be set up");
        Debug::LogError(failed.message());
        detour_->crowd.reset();
        crowdCapacity_ = 0;
        return failed;
    }
    crowdCapacity_ = capacity;
    crowdMaxRadius_ = maxRadius;
    // Starts at 1 because type 0 is None, whose agents do not get the avoidance flag.
    for (int type = 1; type < kQualityCount; ++type) {
        dtObstacleAvoidanceParams avoid = *detour_->crowd->getObstacleAvoidanceParams(type);
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = kQualities[type].divs;
        avoid.adaptiveRings = kQualities[type].rings;
        avoid.adaptiveDepth = kQualities[type].depth;
        detour_->crowd->setObstacleAvoidanceParams(type, &avoid);
    }
    *detour_->crowd->getEditableFilter(kFilterType) = detour_->filter;
    return {};
}

// Moves the placed agents into a new crowd, since init() fixes a crowd's capacity and largest
// radius. Positions and velocities are copied out before the old crowd is freed; paths are planned
// again. Indices may change, and pointers to crowd agents taken before the call are dead after it.
// On failure the agents are left unplaced.
bool DetourWorld::RecreateCrowd(int capacity, float maxRadius) {
    struct Kept {
        NavMeshAgent* agent;
        float pos[3];
        float vel[3];
    };
    std::vector<Kept> kept;
    kept.reserve(static_cast<std::size_t>(placedCount_));
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = detour_->crowd->getAgent(a->crowdIndex_);
        Kept k{a, {}, {}};
        dtVcopy(k.pos, ag->npos);
        dtVcopy(k.vel, ag->vel);
        kept.push_back(k);
        a->crowdIndex_ = -1;
    }
    placedCount_ = 0;
    if (!CreateCrowd(capacity, maxRadius)) return false;
    for (Kept& k : kept) {
        const dtCrowdAgentParams params = ParamsFor(*k.agent, crowdMaxRadius_);
        const int index = detour_->crowd->addAgent(k.pos, &params);
        // An agent the crowd does not take stays unplaced, as its index was set to -1 above.
        if (index < 0) continue;
        k.agent->crowdIndex_ = index;
        k.agent->cornersKnown_ = false;
        k.agent->remainingKnown_ = false;
        ++placedCount_;
        // addAgent() starts an agent at rest, so the velocity can be restored only after it.
        dtVcopy(detour_->crowd->getEditableAgent(index)->vel, k.vel);
        if (k.agent->wantsDestination_) PlanPath(*k.agent);
    }
    return true;
}

// Detour reports success even when the search box holds no polygon and then leaves the reference
// at 0, so both are tested. `nearest` has a meaning only when this returns true.
bool DetourWorld::Backend::FindNearest(const Vector3& point, float agentHeight, dtPolyRef& ref,
                                       float* nearest) const {
    ref = 0;
    if (!navMesh) return false;
    float center[3];
    ToFloats(point, center);
    const float half[3] = {kSnapSideways, agentHeight, kSnapSideways};
    return dtStatusSucceed(query->findNearestPoly(center, half, &filter, &ref, nearest)) &&
           ref != 0;
}

// Registers an agent and places it if there is a navmesh; otherwise it waits in agents_ for
// Install(). A destination from before it was disabled is not pursued, because wantsDestination_
// starts out false.
void DetourWorld::AddAgent(NavMeshAgent& agent) {
    agent.world_ = this;
    agent.registryIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    agent.wantsDestination_ = false;
    agent.pathFailed_ = false;
    agent.placementWarned_ = false;
    agent.lastPosition_ = agent.transform().position();
    if (detour_->navMesh) Place(agent, Feet(agent, agent.lastPosition_));
}

// Moves the last agent into the freed slot, which changes the order: of four agents, removing
// number 1 puts number 3 there. The last agent is swapped with itself, so its own index may be set
// to -1 only after the swap.
void DetourWorld::RemoveAgent(NavMeshAgent& agent) {
    if (agent.registryIndex_ < 0) return;
    Unplace(agent);
    const auto slot = static_cast<std::size_t>(agent.registryIndex_);
    agents_[slot] = agents_.back();
    agents_[slot]->registryIndex_ = agent.registryIndex_;
    agents_.pop_back();
    agent.registryIndex_ = -1;
    agent.world_ = nullptr;
    agent.wantsDestination_ = false;
    agent.pathFailed_ = false;
}

// Puts an agent on the navmesh near the given feet position and moves its object there. An agent
// already placed is taken out and added again, so it starts at rest and with a new path if it
// wants one. False means that it is not in the crowd afterwards.
bool DetourWorld::Place(NavMeshAgent& agent, const Vector3& navPosition) {
    if (!detour_->crowd) return false;
    dtPolyRef ref = 0;
    float at[3];
    if (!detour_->FindNearest(navPosition, settings_.agentHeight, ref, at)) {
        Unplace(agent);
        // Warns once until a navmesh point is found again, however often placing is tried
        // meanwhile.
        if (!agent.placementWarned_) {
            agent.placementWarned_ = true;
            Debug::LogWarning("NavMeshAgent on '" + agent.gameObject().name() +
                                  "' is not close enough to the navmesh to be placed",
                              &agent);
        }
        return false;
    }
    agent.placementWarned_ = false;
    // Done before the room is checked, so an agent being placed again gives up its own slot and
    // fits into a crowd that was full.
    Unplace(agent);
    if (placedCount_ >= crowdCapacity_ || agent.radius() > crowdMaxRadius_) {
        if (placedCount_ >= kMaxCrowdAgents) {
            if (!capacityWarned_) {
                capacityWarned_ = true;
                Debug::LogError("NavMeshAgent on '" + agent.gameObject().name() +
                                    "' not placed: the crowd holds at most " +
                                    std::to_string(kMaxCrowdAgents) + " agents",
                                &agent);
            }
            return false;
        }
        // A full crowd of 256 grows to 512, within the limit. When just the radius is too large,
        // the capacity stays as it is.
        int capacity = std::max(crowdCapacity_, kInitialCrowdCapacity);
        while (capacity <= placedCount_)
            capacity *= 2;
        if (!RecreateCrowd(std::min(capacity, kMaxCrowdAgents),
                           std::max(crowdMaxRadius_, agent.radius())))
            return false;
    }
    const dtCrowdAgentParams params = ParamsFor(agent, crowdMaxRadius_);
    const int index = detour_->crowd->addAgent(at, &params);
    if (index < 0) return false;
    agent.crowdIndex_ = index;
    agent.cornersKnown_ = false;
    agent.remainingKnown_ = false;
    ++placedCount_;

    Transform& t = agent.transform();
    const Vector3 objectPosition(at[0], at[1] + agent.baseOffset(), at[2]);
    t.SetPosition(objectPosition);
    // Step() compares the object's position with this one to notice moves by hand. Under a parent,
    // the position read back can differ slightly from the one written, so the value read is the
    // one to keep.
    agent.lastPosition_ = t.parent() ? t.position() : objectPosition;
    if (agent.wantsDestination_) PlanPath(agent);
    return true;
}

// Takes an agent out of the crowd but keeps it registered, along with its destination. Calling it
// for an unplaced agent only clears what was known about its path.
void DetourWorld::Unplace(NavMeshAgent& agent) {
    agent.cornersKnown_ = false;
    agent.remainingKnown_ = false;
    if (agent.crowdIndex_ < 0) return;
    if (detour_->crowd) detour_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    --placedCount_;
}

// For an unplaced agent this returns false but stores the wish, and Place() plans it later. The
// shortcut compares with requested_ and not destination_, because PlanPath() overwrites the latter
// with the snapped point.
bool DetourWorld::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    // A chaser asks for its quarry's position every frame, and mostly for the very point it asked
    // for last: planning that again would snap it, move the corridor's end onto itself and work
    // the remaining distance out anew, all to the same state.
    if (agent.requestedKnown_ && agent.crowdIndex_ >= 0 && agent.wantsDestination_ &&
        !agent.pathFailed_ && target.x == agent.requested_.x && target.y == agent.requested_.y &&
        target.z == agent.requested_.z && StillFollows(agent))
        return true;
    agent.requested_ = target;
    agent.requestedKnown_ = true;
    agent.destination_ = target;
    agent.destinationKnown_ = true;
    agent.wantsDestination_ = true;
    agent.pathFailed_ = false;
    agent.remainingKnown_ = false;
    if (agent.crowdIndex_ < 0) return false;
    return PlanPath(agent);
}

// Needs a placed agent. A partial path does not count as followed, so asking again for a point out
// of reach plans again.
bool DetourWorld::StillFollows(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = detour_->crowd->getAgent(agent.crowdIndex_);
    if (!ag || !ag->active || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->partial)
        return false;
    const dtPathCorridor& c = ag->corridor;
    // A rebuilt tile gives its polygons new references: the old target's then reads invalid.
    return c.getPathCount() > 0 && c.getLastPoly() == ag->targetRef &&
           detour_->navMesh->isValidPolyRef(ag->targetRef) &&
           dtVdistSqr(c.getTarget(), ag->targetPos) < kLandedSqr;
}

// Plans from a placed agent to destination_ within the call. It first tries to shift the end of
// the present corridor, then falls back on a full search. On failure the crowd's target is dropped
// and pathFailed_ set, while wantsDestination_ stays, so AfterTilesChanged() can try again.
bool DetourWorld::PlanPath(NavMeshAgent& agent) {
    dtCrowdAgent* ag = detour_->crowd->getEditableAgent(agent.crowdIndex_);
    agent.remainingKnown_ = false;
    agent.pathFailed_ = false;
    auto fail = [&] {
        detour_->crowd->resetMoveTarget(agent.crowdIndex_);
        agent.pathFailed_ = true;
        return false;
    };

    dtPolyRef targetRef = 0;
    float target[3];
    if (!detour_->FindNearest(agent.destination_, settings_.agentHeight, targetRef, target))
        return fail();
    // Later replans snap this point again, not the one first asked for.
    agent.destination_ = FromFloats(target);
    const dtPolyRef start = ag->corridor.getFirstPoly();
    if (!start) return fail();

    // A destination that moved a little (a chased target) is followed along the surface.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        ag->corridor.getPathCount() > 0 &&
        dtVdist2DSqr(ag->targetPos, target) < kRetargetRange * kRetargetRange &&
        ag->corridor.moveTargetPosition(target, detour_->query.get(), &detour_->filter) &&
        ag->corridor.getLastPoly() == targetRef &&
        dtVdistSqr(ag->corridor.getTarget(), target) < kLandedSqr) {
        // moveTargetPosition() slides the end along the surface and can be stopped by a wall, so
        // the shift counts only if it ended on the right polygon within 1 cm of the target.
        ag->targetRef = targetRef;
        dtVcopy(ag->targetPos, target);
        return true;
    }

    float end[3];
    bool partial = false, settled = false;
    const int count = detour_->FindPath(start, targetRef, ag->npos, target, detour_->filter, end,
                                        partial, settled);
    if (count == 0) return fail();
    ag->corridor.setCorridor(end, detour_->path, count);
    // Clears the walls cached around the agent, so the crowd gathers them afresh on its next
    // update.
    ag->boundary.reset();
    ag->partial = partial;
    // The crowd replans a path that falls short of its target every second. Where the target is
    // out of reach for good, the nearest point is the target, so that the crowd leaves it be.
    if (settled) {
        ag->targetRef = detour_->path[count - 1];
        dtVcopy(ag->targetPos, end);
    } else {
        ag->targetRef = targetRef;
        dtVcopy(ag->targetPos, target);
    }
    // These four tell the crowd that the corridor is ready to follow and that no queued search is
    // awaited.
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    // Until the next step, the crowd's corners describe the old path, and SpeedFor() must not
    // brake by them.
    agent.cornersKnown_ = false;
    return true;
}

// Searches for the target and, if a finished search falls short of it, searches again for the
// nearest reachable polygon. The corridor is left in `path` and its length returned. A search cut
// off by its limits returns the part it found, with `settled` false.
int DetourWorld::Backend::FindPath(dtPolyRef startRef, dtPolyRef targetRef, const float* start,
                                   const float* target, const dtQueryFilter& queryFilter,
                                   float* end, bool& partial, bool& settled) {
    settled = false;
    int count = 0;
    const dtStatus status = query->findPath(startRef, targetRef, start, target, &queryFilter, path,
                                            &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return 0;
    // Detour also succeeds with a path that merely gets close, so the last polygon shows whether
    // the target was reached.
    partial = path[count - 1] != targetRef;
    dtVcopy(end, target);
    if (!partial) return count;

    // The search ends at the polygon whose entry point looked closest, which need not hold the
    // reachable point nearest the target. When it ran out of neither nodes nor path length it
    // has visited every reachable polygon: take the nearest of those and plan to it.
    dtPolyRef best = path[count - 1];
    if (dtStatusFailed(query->closestPointOnPoly(best, target, end, nullptr))) return 0;
    if (!dtStatusDetail(status, DT_OUT_OF_NODES) && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        float bestDistance = dtVdistSqr(end, target);
        const dtNodePool* pool = query->getNodePool();
        float point[3];
        // Node indices start at 1. The pool still holds the first search here; the second one
        // clears it, so the scan has to come before.
        for (int i = 1; i <= pool->getNodeCount(); ++i) {
            const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned int>(i));
            if (!node || !node->id || node->id == best) continue;
            if (dtStatusFailed(query->closestPointOnPoly(node->id, target, point, nullptr)))
                continue;
            const float d = dtVdistSqr(point, target);
            // Polygons that share an edge can be equally near; the margin keeps rounding alone
            // from changing the choice and costing a second search.
            if (d + 1e-6f < bestDistance) {
                bestDistance = d;
                best = node->id;
                dtVcopy(end, point);
            }
        }
        // `path` still leads to the old last polygon, so it is searched anew to match `end`. If
        // that search falls short, there is no path to return.
        if (best != path[count - 1]) {
            int again = 0;
            if (dtStatusSucceed(query->findPath(startRef, best, start, end, &queryFilter, path,
                                                &again, kMaxPathPolys)) &&
                again > 0 && path[again - 1] == best) {
                count = again;
            } else {
                return 0;
            }
        }
        settled = true;
    }
    return count;
}

// Drops the wish and not the point: destination() goes on reporting it, while remainingDistance()
// gives 0.
void DetourWorld::ResetPath(NavMeshAgent& agent) {
    agent.wantsDestination_ = false;
    agent.pathFailed_ = false;
    agent.remainingKnown_ = false;
    if (agent.crowdIndex_ >= 0) detour_->crowd->resetMoveTarget(agent.crowdIndex_);
}

// Looks for the point before calling Place(), which would take the agent out of the crowd if it
// found none. A refused warp thus leaves the agent as it was.
bool DetourWorld::Warp(NavMeshAgent& agent, const Vector3& position) {
    if (!detour_->crowd || agent.registryIndex_ < 0) return false;
    dtPolyRef ref = 0;
    float at[3];
    if (!detour_->FindNearest(position, settings_.agentHeight, ref, at)) return false;
    return Place(agent, FromFloats(at));
}

// A radius beyond what the crowd was made for needs a new crowd, which gives its agents new
// parameters anyway. Updating in place sets maxSpeed back to the full speed, but Step() caps it
// again before the crowd moves.
void DetourWorld::AgentParamsChanged(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    if (agent.radius() > crowdMaxRadius_) {
        RecreateCrowd(crowdCapacity_, agent.radius());
        return;
    }
    const dtCrowdAgentParams params = ParamsFor(agent, crowdMaxRadius_);
    detour_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

// Just sets a flag, so several obstacles switched in one frame share a single Recarve(). Without a
// navmesh there is nothing to cut; the next build collects the obstacles itself.
void DetourWorld::ObstaclesChanged() {
    if (detour_->navMesh) obstaclesDirty_ = true;
}

bool DetourWorld::isBuilt() const {
    return detour_->navMesh != nullptr;
}

dtCrowd* DetourWorld::crowd() const {
    return detour_->crowd.get();
}

const dtNavMesh* DetourWorld::navMesh() const {
    return detour_->navMesh.get();
}

const dtCrowdAgent* DetourWorld::CrowdAgent(const NavMeshAgent& agent) const {
    if (!detour_->crowd || agent.crowdIndex_ < 0) return nullptr;
    return detour_->crowd->getAgent(agent.crowdIndex_);
}

bool DetourWorld::PathPartial(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag && ag->partial;
}

bool DetourWorld::IsWalking(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

Vector3 DetourWorld::Velocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag ? FromFloats(ag->vel) : Vector3::zero;
}

// The agent's own wish and failure come before the crowd's state. A wish without a place is
// Pending while there is no navmesh, and Failed once there is one on which the agent has no place.
DetourWorld::PathState DetourWorld::PathStateOf(const NavMeshAgent& agent) const {
    if (!agent.wantsDestination_) return PathState::None;
    if (agent.pathFailed_) return PathState::Failed;
    const dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return detour_->navMesh ? PathState::Failed : PathState::Pending;
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            return PathState::Ready;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            // A replan keeps the old corridor to walk on meanwhile.
            return ag->targetReplan ? PathState::Ready : PathState::Pending;
        default:
            return PathState::Failed;
    }
}

// The result is kept until a step, a new plan or a move clears remainingKnown_, so repeated calls
// in a frame cost one search. Corners at (0, 0, 0), (3, 0, 0) and (3, 0, 4) give 3 + 4 = 7.
float DetourWorld::RemainingDistance(const NavMeshAgent& agent) {
    if (agent.remainingKnown_) return agent.remaining_;
    float remaining = 0;
    switch (PathStateOf(agent)) {
        case PathState::None:
            break;
        case PathState::Pending:
        case PathState::Failed:
            remaining = Mathf::Infinity;
            break;
        case PathState::Ready: {
            const dtCrowdAgent* ag = detour_->crowd->getAgent(agent.crowdIndex_);
            const dtPathCorridor& c = ag->corridor;
            int count = 0;
            const dtStatus status = detour_->query->findStraightPath(
                ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), detour_->straight,
                detour_->straightFlags, detour_->straightRefs, &count, kMaxStraight, 0);
            // Without corners the straight line to the corridor's end is used, which is never
            // longer than the way along the surface.
            if (dtStatusFailed(status) || count == 0) {
                remaining = dtVdist(ag->npos, c.getTarget());
                break;
            }
            for (int i = 1; i < count; ++i)
                remaining += dtVdist(&detour_->straight[(i - 1) * 3], &detour_->straight[i * 3]);
            // If the corners did not fit, the rest is taken as a straight line from the last one
            // kept.
            if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
                remaining += dtVdist(&detour_->straight[(count - 1) * 3], c.getTarget());
            break;
        }
    }
    agent.remaining_ = remaining;
    agent.remainingKnown_ = true;
    return remaining;
}

// Brings a placed agent to where its object was moved. Within two radii, but at least 0.5, it
// slides along the surface and keeps its velocity: 1 unit for a radius of 0.5. A longer move, or
// one stopped by a wall, goes through Place(), which starts it at rest or leaves it unplaced.
void DetourWorld::FollowObjectMove(NavMeshAgent& agent, const Vector3& objectPosition) {
    dtCrowdAgent* ag = detour_->crowd->getEditableAgent(agent.crowdIndex_);
    agent.remainingKnown_ = false;
    float to[3];
    ToFloats(Feet(agent, objectPosition), to);
    const float reach = std::max(2.0f * agent.radius(), 0.5f);
    if (dtVdist2DSqr(to, ag->npos) <= reach * reach &&
        ag->corridor.movePosition(to, detour_->query.get(), &detour_->filter) &&
        dtVdist2DSqr(ag->corridor.getPos(), to) < kLandedSqr) {
        dtVcopy(ag->npos, ag->corridor.getPos());
        agent.lastPosition_ = objectPosition;
        return;
    }
    // Set before Place(), which overwrites it on success. After a failure, Step() waits for
    // another move before trying again.
    agent.lastPosition_ = objectPosition;
    Place(agent, Feet(agent, objectPosition));
}

// Caps the speed so that the agent can still stop in time. Braking from v at acceleration a takes
// v * v / (2 * a), which gives sqrt(2 * a * slack): with acceleration 8 and 0.25 units left,
// sqrt(2 * 8 * 0.25) = 2.
float DetourWorld::SpeedFor(const NavMeshAgent& agent, const dtCrowdAgent& ag) const {
    if (agent.isStopped()) return 0;
    const float speed = agent.speed();
    if (!agent.cornersKnown_ || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return speed;
    // The crowd keeps just the next few corners, and the last of them carries the end flag if the
    // path ends there. Until then the length left is unknown, and the agent goes at full speed.
    const bool endInSight =
        ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!endInSight) return speed;
    float left = 0;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        left += dtVdist(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    // The speed from which the agent can still stop, at its acceleration, stoppingDistance short.
    const float slack = left - agent.stoppingDistance();
    if (slack <= 0) return 0;
    return std::min(speed, std::sqrt(2.0f * agent.acceleration() * slack));
}

void DetourWorld::WriteBack(NavMeshAgent& agent, const dtCrowdAgent& ag, float deltaTime) {
    // The crowd has now worked out corners for the current path, which is what SpeedFor() waits
    // for before it brakes.
    agent.cornersKnown_ = true;
    agent.remainingKnown_ = false;
    if (ag.state != DT_CROWDAGENT_STATE_WALKING) return;
    Transform& t = agent.transform();
    const Vector3 position(ag.npos[0], ag.npos[1] + agent.baseOffset(), ag.npos[2]);
    t.SetPosition(position);
    agent.lastPosition_ = t.parent() ? t.position() : position;
    if (!agent.updateRotation()) return;
    // The vertical part is left out so that the object stays upright on slopes.
    const Vector3 heading(ag.vel[0], 0, ag.vel[2]);
    if (heading.sqrMagnitude() <= kTurnSpeedSqr) return;
    // Turns by a limited angle a step: 120 degrees per second over 0.02 s allows 2.4 degrees.
    t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(heading),
                                            agent.angularSpeed() * deltaTime));
}

namespace {

// Compares exactly, so an obstacle that moved counts as one gone and one come, and Recarve()
// reaches the tiles under both places.
bool SameObstacle(const NavMeshGeometry::Obstacle& a, const NavMeshGeometry::Obstacle& b) {
    return a.minY == b.minY && a.maxY == b.maxY && a.outline == b.outline;
}

bool Contains(const std::vector<NavMeshGeometry::Obstacle>& list,
              const NavMeshGeometry::Obstacle& o) {
    return std::any_of(list.begin(), list.end(),
                       [&](const NavMeshGeometry::Obstacle& x) { return SameObstacle(x, o); });
}

}  // namespace

// Compares the present obstacles with those cut in and rebuilds the tiles under the differences.
// One switched off and on again in place between two steps makes no difference, so nothing is
// rebuilt for it.
void DetourWorld::Recarve() {
    obstaclesDirty_ = false;
    NavMeshGeometry now;
    NavMeshSources::CollectObstacles(now);
    std::vector<int>& tiles = detour_->changedTiles;
    tiles.clear();
    // Only the tiles under an obstacle that came, went or moved.
    auto reach = [&](const NavMeshGeometry::Obstacle& o) {
        float minX = Mathf::Infinity, minZ = Mathf::Infinity;
        float maxX = Mathf::NegativeInfinity, maxZ = Mathf::NegativeInfinity;
        // The outline holds three floats a point, x first and z third; the bounds on the ground
        // plane are enough to find the tiles.
        for (std::size_t i = 0; i + 2 < o.outline.size(); i += 3) {
            minX = std::min(minX, o.outline[i]);
            maxX = std::max(maxX, o.outline[i]);
            minZ = std::min(minZ, o.outline[i + 2]);
            maxZ = std::max(maxZ, o.outline[i + 2]);
        }
        detour_->builder.TilesTouching(minX, minZ, maxX, maxZ, tiles);
    };
    for (const NavMeshGeometry::Obstacle& o : now.obstacles()) {
        if (!Contains(detour_->carved, o)) reach(o);
    }
    for (const NavMeshGeometry::Obstacle& o : detour_->carved) {
        if (!Contains(now.obstacles(), o)) reach(o);
    }
    detour_->carved = now.obstacles();
    if (tiles.empty()) return;
    // Obstacles close together can name the same tile, which should be rebuilt once.
    std::sort(tiles.begin(), tiles.end());
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    for (const int tile : tiles) {
        // Takes the whole list, because unchanged obstacles in the same tile have to be cut again
        // too.
        if (!detour_->builder.RebuildTile(tile, detour_->carved, *detour_->navMesh))
            Debug::LogError(
                "NavMesh: a tile could not be rebuilt for the obstacles; it is left "
                "without polygons");
    }
    AfterTilesChanged();
}

// Rebuilding a tile makes the references to its old polygons invalid, so the polygon an agent
// stands on and those of its path are checked before the crowd steps again.
void DetourWorld::AfterTilesChanged() {
    const dtNavMesh& mesh = *detour_->navMesh;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) {
            // Ground that was cut away may be open now.
            Place(*a, Feet(*a, a->transform().position()));
            continue;
        }
        // Fetched inside the loop, since Place() for an earlier agent may have replaced the whole
        // crowd.
        dtCrowdAgent* ag = detour_->crowd->getEditableAgent(a->crowdIndex_);
        a->remainingKnown_ = false;
        if (!mesh.isValidPolyRef(ag->corridor.getFirstPoly())) {
            // Its tile was rebuilt under it: stand it on the new polygons, keeping its velocity,
            // or off the mesh if an obstacle now covers where it stands.
            dtPolyRef ref = 0;
            float at[3];
            if (!detour_->FindNearest(FromFloats(ag->npos), settings_.agentHeight, ref, at)) {
                // The agent stays registered and is tried again when tiles change or its object
                // moves.
                Unplace(*a);
                continue;
            }
            // The corridor shrinks to the one new polygon, which gives PlanPath() its start.
            ag->corridor.reset(ref, at);
            dtVcopy(ag->npos, at);
            ag->boundary.reset();
            a->cornersKnown_ = false;
            if (a->wantsDestination_) {
                PlanPath(*a);
            } else {
                detour_->crowd->resetMoveTarget(a->crowdIndex_);
            }
            continue;
        }
        if (!a->wantsDestination_) continue;
        // A path through a rebuilt tile, or one that could not reach its target, is planned
        // anew; the others are still whole.
        bool replan = a->pathFailed_ || ag->partial || !mesh.isValidPolyRef(ag->targetRef);
        const dtPolyRef* path = ag->corridor.getPath();
        for (int i = 0; !replan && i < ag->corridor.getPathCount(); ++i)
            replan = !mesh.isValidPolyRef(path[i]);
        if (replan) PlanPath(*a);
    }
}

// Obstacles are cut first, so that nothing is planned over ground that is gone. Moves and speeds
// then go in for the agents, the crowd steps once, and the results come out. Cuts and a pending
// build happen even when deltaTime is 0.
void DetourWorld::Step(float deltaTime) {
    if (obstaclesDirty_ && detour_->navMesh) Recarve();
    if (autoBuildPending_ && !detour_->navMesh && !agents_.empty()) BuildAutomatically();
    // Written this way round, the test also turns away a NaN.
    if (!detour_->crowd || !(deltaTime > 0)) return;

    for (NavMeshAgent* a : agents_) {
        const Vector3 p = a->transform().position();
        const bool moved = (p - a->lastPosition_).sqrMagnitude() > kMovedSqr;
        if (a->crowdIndex_ < 0) {
            // An agent off the mesh is tried again only after its object moved, which spares a
            // search in each frame.
            if (moved) {
                a->lastPosition_ = p;
                Place(*a, Feet(*a, p));
            }
            continue;
        }
        if (moved) FollowObjectMove(*a, p);
        // FollowObjectMove() can unplace the agent or give it another index, so the index is
        // tested again and the pointer fetched after it.
        if (a->crowdIndex_ < 0) continue;
        dtCrowdAgent* ag = detour_->crowd->getEditableAgent(a->crowdIndex_);
        ag->params.maxSpeed = SpeedFor(*a, *ag);
    }
    detour_->crowd->update(deltaTime, nullptr);
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        WriteBack(*a, *detour_->crowd->getAgent(a->crowdIndex_), deltaTime);
    }
}

bool DetourWorld::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                 int areaMask) {
    hit = NavMeshHit{};
    if (!detour_->navMesh || !(maxDistance >= 0)) return false;
    dtQueryFilter filter = detour_->filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    float center[3], nearest[3];
    ToFloats(source, center);
    // Keeps the box finite for an infinite maxDistance; the test below still uses the distance
    // asked for.
    const float d = std::min(maxDistance, 1e6f);
    const float half[3] = {d, d, d};
    dtPolyRef ref = 0;
    if (dtStatusFailed(detour_->query->findNearestPoly(center, half, &filter, &ref, nearest)) ||
        !ref)
        return false;
    const float distance = dtVdist(center, nearest);
    if (distance > maxDistance) return false;
    hit.position = FromFloats(nearest);
    hit.distance = distance;
    hit.hit = true;
    return true;
}

// Plans between two points without an agent. A partial path returns true as well, so a caller that
// must arrive has to look at the status. On failure the path is left without corners and
// PathInvalid.
bool DetourWorld::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                NavMeshPath& path) {
    path.ClearCorners();
    if (!detour_->navMesh) return false;
    dtQueryFilter filter = detour_->filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    const float half[3] = {kSnapSideways, settings_.agentHeight, kSnapSideways};
    float s[3], t[3], from[3], to[3];
    ToFloats(source, s);
    ToFloats(target, t);
    dtPolyRef startRef = 0, endRef = 0;
    if (dtStatusFailed(detour_->query->findNearestPoly(s, half, &filter, &startRef, from)) ||
        !startRef ||
        dtStatusFailed(detour_->query->findNearestPoly(t, half, &filter, &endRef, to)) || !endRef)
        return false;
    float end[3];
    bool partial = false, settled = false;
    const int count = detour_->FindPath(startRef, endRef, from, to, filter, end, partial, settled);
    if (count == 0) return false;
    // A partial path ends short of the target, so the corners have to run to that end instead.
    dtVcopy(to, end);
    int corners = 0;
    if (dtStatusFailed(detour_->query->findStraightPath(
            from, to, detour_->path, count, detour_->straight, detour_->straightFlags,
            detour_->straightRefs, &corners, kMaxStraight, 0)))
        return false;
    path.corners_.resize(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i)
        path.corners_[static_cast<std::size_t>(i)] = FromFloats(&detour_->straight[i * 3]);
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
