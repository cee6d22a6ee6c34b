#pragma once
// Queries and settings of the current runtime's physics world (made on first use).
//
// Queries see colliders as they were at the last physics step, plus any enabled or changed since;
// transforms moved since that step are seen after the next one, or after SyncTransforms.
// Raycasts never hit triggers (they report what overlaps them on their own) and ignore the layer
// collision matrix: the mask alone chooses the layers ("Ignore Raycast" is a layer like any other,
// left out of the masks that should skip it). A ray that starts inside a collider does not hit
// that collider. Overlap queries find triggers too.

#include <span>

#include "engine/core/QueryCount.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int AllLayers = ~0;
    // Longest ray cast: an infinite maxDistance stops here.
    static constexpr float kMaxRayDistance = 1.0e6f;

    // The closest solid collider on the mask within maxDistance along direction (normalised;
    // a zero direction finds nothing).
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        int layerMask, RaycastHit& hit);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers);

    // Writes the colliders on the mask that touch the ball into results, as many as fit, and
    // returns how many it wrote. When `count` is given it also receives how many touch the ball,
    // so that a cut list (count->truncated()) can be told from a complete one. Allocates nothing.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius,
                                     std::span<Collider*> results, int layerMask = AllLayers,
                                     QueryCount* count = nullptr);

    // Off: the physics step does nothing (bodies stay where they are and no trigger events come)
    // until it is switched on again or Simulate is called.
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    // One physics step of `step` seconds now, whatever autoSimulation says.
    static void Simulate(float step);
    // Takes the transforms moved since the last step into the world for queries.
    static void SyncTransforms();

    // Units per second squared; (0, -9.81, 0) by default.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // Whether colliders on layers a and b collide and touch as triggers; all pairs do at first.
    // Layers outside 0..31 are refused (and logged).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
