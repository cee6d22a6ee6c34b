#pragma once
// An object that walks the navmesh. While enabled on an active object it is a member of the crowd:
// it plans a path to its destination, steers along it avoiding the other agents, and drives its
// object's transform. The crowd steps in the frame's animation phase, after Update and the
// routines, so a destination or stop set in Update takes effect in the same frame and LateUpdate
// sees the moved objects.
//
// The agent stands on the navmesh at its object's position minus baseOffset (the object's pivot
// height above the agent's feet). An agent enabled before a navmesh exists is placed when one is
// built, at the nearest navmesh point within 2 m sideways and the agent's height up or down;
// further away it is not placed (a warning says so) until its object is moved near the mesh.
// Moving the object by hand while the agent is enabled moves the agent there (a step along the
// surface, or a jump for larger moves); the destination is kept. Disabling the agent takes it
// out of the crowd and drops its path. The crowd makes room as agents join, up to 4096 agents.
//
// Paths are planned at once: after a successful SetDestination, hasPath() holds and
// remainingDistance() is the length of the path left. pathPending() is true only while the
// agent waits for a navmesh to be built, or while the crowd replans a path it lost (the navmesh
// changed) and the agent has nothing to follow meanwhile. A destination that cannot be reached
// (another island, a walled-off room) gives a partial path to the reachable point nearest to
// it: hasPath() holds, pathStatus() is PathPartial, and the agent stops at the end of that path.
//
// The agent brakes at acceleration so that it comes to rest stoppingDistance short of the end
// of its path; isStopped brakes it the same way and keeps the path for when it is resumed.
//
// Avoidance sets how carefully the agent steers round the agents near it, and so what it costs a
// frame (bench/navigation_bench measures each). The crowd scores a pattern of velocities around
// the one its path asks for against the neighbours it looks at, then scores a finer pattern
// round the best, a number of rounds; a finer quality tries more velocities, in more rounds, and
// looks further:
//   None      no steering round others, no separation; overlapping agents are still pushed apart.
//   Swarm     6 velocities, 1 round, neighbours within 6 radii: many agents closing on one
//             target, where the nearest few decide everything.
//   Standard  15 velocities, 3 rounds, neighbours within 12 radii (the default).
//   Fine      22 velocities, 4 rounds, neighbours within 16 radii: a few large or important
//             agents that must keep well clear.
// The crowd looks at the nearest 6 neighbours at most, and always within the agent's radius plus
// the largest agent's radius, so that overlaps are seen and resolved.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class DetourWorld;

class NavMeshAgent : public Behaviour {
public:
    enum class Avoidance { None, Swarm, Standard, Fine };

    // World units per second; degrees per second; world units per second squared. Negative
    // values count as zero.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
    // The agent's size for avoiding other agents. The navmesh keeps the build radius from walls
    // whatever the agent's own radius.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float offset) { baseOffset_ = offset; }
    // While on, the agent turns its object about the vertical axis towards its movement, at
    // angularSpeed.
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }
    Avoidance avoidance() const { return avoidance_; }
    void SetAvoidance(Avoidance avoidance);

    // Plans a path from the agent to the navmesh point nearest `target` (within 2 m sideways and
    // the build's agent height up or down) and returns whether one was found. False, and nothing
    // planned, on a disabled agent, when the target is off the navmesh, or when the agent is not
    // placed yet (it then plans to the target once it is).
    bool SetDestination(const Vector3& target);
    // The destination as planned: snapped onto the navmesh, or as asked when it could not be.
    // The agent's position before any destination was set.
    Vector3 destination() const;
    // Drops the path; the agent brakes to a halt.
    void ResetPath();

    // Along the path from the agent to its end. 0 without a destination; infinity while a
    // destination has no path (pending, failed, or the agent is not on the navmesh).
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    // The agent stands on the navmesh (false while disabled, before a navmesh exists, and when
    // its object is too far from the mesh).
    bool isOnNavMesh() const;

    // Moves the agent and its object to the navmesh point nearest `position` at once, at rest, and
    // replans to the destination from there. False, and nothing moved, when the agent is disabled,
    // no navmesh exists or no point is near enough.
    bool Warp(const Vector3& position);
    // The current velocity, world units per second.
    Vector3 velocity() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DetourWorld;

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    bool updateRotation_ = true;
    bool isStopped_ = false;
    Avoidance avoidance_ = Avoidance::Standard;

    // Kept by the world.
    DetourWorld* world_ = nullptr;
    int registryIndex_ = -1;
    int crowdIndex_ = -1;
    bool wantsDestination_ = false;  // a destination to pursue once a path can be planned
    bool destinationKnown_ = false;
    bool pathFailed_ = false;
    bool cornersKnown_ = false;  // the crowd has stepped the agent on its current path
    bool placementWarned_ = false;
    Vector3 destination_;
    Vector3 requested_;  // the point last given to SetDestination, as given
    bool requestedKnown_ = false;
    Vector3 lastPosition_;  // the object's position as last written or checked by the world
    mutable float remaining_ = 0;
    mutable bool remainingKnown_ = false;
};

}  // namespace engine
