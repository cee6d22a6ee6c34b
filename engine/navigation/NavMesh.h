#pragma once
// The navmesh of the loaded scenes. It is built when a scene has loaded, from the solid static
// colliders (enabled, not triggers, no Rigidbody up their hierarchy): their upward faces of at
// most agentSlope become walkable where an agent of agentHeight fits and can step between them
// within agentClimb, shrunk by agentRadius from walls and drops; everything else blocks.
// NavMeshObstacles cut their colliders' area out. Colliders added or moved later take effect
// at the next Build().
//
// Queries snap their points onto the mesh within 2 m sideways and agentHeight up or down. The
// mesh has one area, "Walkable", bit 0 of an area mask.

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildResult.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;

    // Rebuilds from the scenes as they are now. When nothing walkable came out, or the build
    // failed, no navmesh is left and the result (false) says why; the reason is logged too.
    static NavMeshBuildResult Build();
    static bool isBuilt();
    // Applies from the next build.
    static const NavMeshBuildSettings& buildSettings();
    static void SetBuildSettings(const NavMeshBuildSettings& settings);

    // The nearest navmesh point within maxDistance of sourcePosition.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);
    // The path between the navmesh points nearest the two positions. True with a complete or a
    // partial path (see NavMeshPath::status); false, with no corners, when either point is off
    // the navmesh.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                              int areaMask, NavMeshPath& path);
};

}  // namespace engine
