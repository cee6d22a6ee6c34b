#pragma once
// The fighting arena of the game scene: a walled floor with a few pillars, spawn points round its
// edge, the walls' caps and corner towers with braziers, banners on the far wall, a terrace with a
// few props outside the walls, the key light with its soft shadows, and the camera that keeps the
// whole floor in view, filling a portrait phone screen and adapting to any other.
//
// BuildArena runs inside a scene builder. The navmesh is built from the arena's static colliders
// when the scene has finished loading (the objects wake only after the builder returns), so the
// geometry made here is what enemies walk on. Called outside a scene load, the caller builds the
// navmesh itself with NavMesh::Build() once the objects are awake.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {
class Camera;
class CameraRig;
class CameraTargetGroup;
class GameObject;
class Light;
class Transform;
}  // namespace engine

namespace content {

// Sizes in world units, centred on the world origin with the floor's top at y = 0; the camera
// looks along +z, so a swipe up the screen runs towards the far wall.
//
// The defaults fit a dash of about 5 units (6 with its aiming reach): the floor is about three
// dashes across and four deep, so a dash always has room to land and a wall is never more than
// two dodges away. Pillars stand out of the paths between the centre and the corners, with at
// least 2.75 units between a pillar and a wall, room for the heavy enemy to walk through.
struct ArenaLayout {
    engine::Vector2 floorSize{14.0f, 20.0f};  // inside the walls: x, z
    float floorThickness = 1.0f;
    float wallHeight = 1.5f;
    float wallThickness = 1.0f;
    engine::Vector3 pillarSize{1.5f, 2.5f, 1.5f};
    std::vector<engine::Vector2> pillarPositions{
        {-3.5f, -4.5f}, {3.5f, -4.5f}, {-3.5f, 4.5f}, {3.5f, 4.5f}};  // ground centres: x, z
    // Spread evenly round a ring `spawnPointInset` inside the walls, the first in a corner, each
    // facing the centre. Enough for a full wave on distinct points with some left over near the
    // warrior.
    int spawnPointCount = 12;
    float spawnPointInset = 1.5f;
    // Looking down at the floor from `cameraPitch` degrees above the horizon, from just far
    // enough that the floor and the walls' inner faces fill the screen (see ArenaFraming). A
    // narrow lens keeps the far end almost as wide as the near one, so the floor fills more of a
    // tall screen.
    float cameraPitch = 60.0f;
    float cameraFieldOfView = 36.0f;  // vertical, degrees
    // The key light's real-time shadow map. Off, the sun's shadows of the walls, pillars and
    // towers are baked into the floor's texture and whatever moves carries a blob shadow
    // (engine::BlobShadow): under a software rasteriser the map and its taps cost more than a
    // frame has (see bench/render_bench, BM_ArenaGl).
    bool shadowMap = false;
    // The agents the navmesh is built for (the enemies' feet and reach).
    engine::NavMeshBuildSettings navMesh;

    engine::Vector2 halfExtents() const { return floorSize * 0.5f; }
};

class ArenaFraming;

struct ArenaRefs {
    engine::Ref<engine::GameObject> root;   // "Arena": floor, walls, pillars, spawn points
    engine::Ref<engine::GameObject> floor;  // its top face is the walkable ground
    engine::Ref<engine::Camera> camera;     // tagged "MainCamera"
    engine::Ref<engine::CameraRig> rig;     // on the camera's object
    // Framed by the rig, on its own object ("Camera Targets") at the centre. It holds the arena
    // itself, with room for the whole floor, so adding the warrior and the live enemies only ever
    // widens the shot.
    engine::Ref<engine::CameraTargetGroup> targetGroup;
    engine::Ref<ArenaFraming> framing;  // on the camera's object
    engine::Ref<engine::Light> light;
    engine::Ref<engine::Transform> spawnPointsRoot;  // "SpawnPoints"
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
};

// Builds the arena in the active scene and sets the scene's ambient light and the navmesh's
// build settings.
ArenaRefs BuildArena(const ArenaLayout& layout = {});

}  // namespace content
