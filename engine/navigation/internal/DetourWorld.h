#pragma once
// The navigation backend: the navmesh, a query object over it, and the crowd that moves the
// agents. It is a runtime system: it builds the navmesh when a scene has loaded, and steps the
// crowd in the frame's animation phase (after Update and the routines, before LateUpdate). When
// it joins the runtime after the scene loaded (the scene had no agent yet), it builds at its
// first crowd step with agents, unless NavMesh::Build() came first.
//
// Order of a crowd step: if an obstacle was switched, cut the obstacles anew into the tiles they
// reach (and replan the paths through those tiles); for each agent, follow a move of its
// object made by others, and set its speed for this step (its speed, braked towards the end of
// its path, zero while stopped); step the crowd; write each agent's position (and rotation)
// back to its object.
//
// The crowd starts with room for 64 agents and doubles when full, up to 4096 agents; an agent
// beyond that is not placed and the refusal is logged. Growing recreates the crowd and replans
// every agent's path once. Paths hold at most 256 polygons; a longer way is walked as a partial
// path that the crowd extends as the agent advances.
//
// Detour itself stays in the source file: the navmesh, its query, the crowd and the path scratch
// live in a backend record there.

#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildResult.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

class dtCrowd;
class dtNavMesh;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;
class NavMeshGeometry;

class DetourWorld : public RuntimeSystem {
public:
    static constexpr int kInitialCrowdCapacity = 64;
    static constexpr int kMaxCrowdAgents = 4096;
    static constexpr int kMaxPathPolys = 256;

    DetourWorld();
    ~DetourWorld() override;
    DetourWorld(const DetourWorld&) = delete;
    DetourWorld& operator=(const DetourWorld&) = delete;

    void OnAnimate(float deltaTime) override { Step(deltaTime); }
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneLoaded(Scene& scene) override;

    // Builds from the loaded scenes' static colliders and obstacles. A failed build leaves no
    // navmesh, logs why and returns it; every enabled agent is (re)placed on a new one.
    NavMeshBuildResult Build();
    NavMeshBuildResult BuildFrom(const NavMeshGeometry& geometry);
    void Clear();
    bool isBuilt() const;
    const NavMeshBuildSettings& settings() const { return settings_; }
    void SetSettings(const NavMeshBuildSettings& settings) { settings_ = settings; }

    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                       NavMeshPath& path);

    void Step(float deltaTime);

    int crowdCapacity() const { return crowdCapacity_; }
    // The crowd itself, for measuring it against the layer above (null without a navmesh).
    dtCrowd* crowd() const;
    const dtNavMesh* navMesh() const;

    // Called by the components.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void AgentParamsChanged(NavMeshAgent& agent);
    enum class PathState { None, Pending, Ready, Failed };
    PathState PathStateOf(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent);
    // The crowd's record of the agent (null while it is not placed).
    const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
    // Whether the agent's path ends short of its target; whether it walks the navmesh; its
    // velocity (zero while not placed).
    bool PathPartial(const NavMeshAgent& agent) const;
    bool IsWalking(const NavMeshAgent& agent) const;
    Vector3 Velocity(const NavMeshAgent& agent) const;
    void ObstaclesChanged();

private:
    struct Backend;

    void BuildAutomatically();
    // Cuts the obstacles as they are now into the tiles under those that came, went or moved.
    void Recarve();
    // Stands agents whose tile was rebuilt on its new polygons and replans the paths that ran
    // through one.
    void AfterTilesChanged();
    NavMeshBuildResult Install();
    NavMeshBuildResult CreateCrowd(int capacity, float maxRadius);
    // Recreates the crowd with room for more or larger agents, keeping the placed ones.
    bool RecreateCrowd(int capacity, float maxRadius);
    // Puts the agent on the navmesh near `navPosition` (replacing it if it is there already) and
    // replans to its destination.
    bool Place(NavMeshAgent& agent, const Vector3& navPosition);
    void Unplace(NavMeshAgent& agent);
    bool PlanPath(NavMeshAgent& agent);
    // The agent walks a whole path to the target it was last given, on the current navmesh.
    bool StillFollows(const NavMeshAgent& agent) const;
    void FollowObjectMove(NavMeshAgent& agent, const Vector3& objectPosition);
    float SpeedFor(const NavMeshAgent& agent, const dtCrowdAgent& ag) const;
    void WriteBack(NavMeshAgent& agent, const dtCrowdAgent& ag, float deltaTime);
    float maxAgentRadius() const;

    NavMeshBuildSettings settings_;
    std::unique_ptr<Backend> detour_;
    int crowdCapacity_ = 0;
    int placedCount_ = 0;
    float crowdMaxRadius_ = 0;
    bool autoBuildPending_ = true;
    bool obstaclesDirty_ = false;
    bool capacityWarned_ = false;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
