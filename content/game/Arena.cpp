#include "content/game/Arena.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/game/ArenaMaterials.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr engine::Color kAmbient{0.36f, 0.38f, 0.44f};
constexpr engine::Color kSunColor{1.0f, 0.96f, 0.88f};
constexpr float kSunIntensity = 0.85f;
// From above and a little behind the camera's left shoulder, so that the walls' faces towards
// the camera and the pillars' sides come out in different shades.
const Vector3 kSunAngles{50.0f, -30.0f, 0.0f};
// How much farther than the whole-arena shot the rig may pull back for members outside it.
constexpr float kMaxZoomOut = 1.5f;
constexpr float kRigPadding = 1.0f;

// A visible solid box of level geometry: drawn with `material`, a static collider on the World
// layer (which the navmesh is built from), sized by the transform's scale.
engine::GameObject& Block(const std::string& name, engine::Transform& parent, const Vector3& center,
                          const Vector3& size, std::shared_ptr<engine::Material> material) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(engine::LayerMask::NameToLayer("World"));
    go.transform().SetLocalPosition(center);
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshFilter>().SetSharedMesh(
        engine::Primitives::Get(engine::PrimitiveType::Cube));
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    go.AddComponent<engine::BoxCollider>();
    return go;
}

// The point `s` units along the rectangle of half extents `half`, walked anticlockwise seen from
// above from its (-x, -z) corner.
Vector3 AlongRing(const Vector2& half, float s) {
    const float w = 2.0f * half.x, d = 2.0f * half.y;
    if (s < w) return {-half.x + s, 0.0f, -half.y};
    s -= w;
    if (s < d) return {half.x, 0.0f, -half.y + s};
    s -= d;
    if (s < w) return {half.x - s, 0.0f, half.y};
    s -= w;
    return {-half.x, 0.0f, half.y - s};
}

// The distance back from the arena's centre along `view` at which all of the arena's outer box
// (the floor's underside to the wall tops) lies in a view of `fieldOfView` degrees and `aspect`,
// `margin` inside each edge. The view is a convex frustum, so holding the box's corners holds
// everything in it.
float WholeArenaDistance(const ArenaLayout& layout, const engine::Quaternion& view, float aspect) {
    const Vector2 outer =
        layout.halfExtents() + Vector2(layout.wallThickness, layout.wallThickness);
    const float scale = 1.0f - 2.0f * layout.cameraMargin;
    const float tanY = std::tan(layout.cameraFieldOfView * 0.5f * engine::Mathf::Deg2Rad) * scale;
    const float tanX = tanY * aspect;
    const Vector3 right = view * Vector3::right, up = view * Vector3::up,
                  forward = view * Vector3::forward;
    float distance = 0.0f;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            for (float y : {-layout.floorThickness, layout.wallHeight}) {
                const Vector3 corner(sx * outer.x, y, sz * outer.y);
                // Backing off by d leaves the sideways offsets and adds d to the depth.
                const float needed = std::max(std::fabs(Vector3::Dot(corner, right)) / tanX,
                                              std::fabs(Vector3::Dot(corner, up)) / tanY);
                distance = std::max(distance, needed - Vector3::Dot(corner, forward));
            }
        }
    }
    return distance;
}

engine::Light& BuildLight() {
    engine::RenderSettings::SetAmbientLight(kAmbient);
    engine::GameObject& go = engine::GameObject::Create("Directional Light");
    go.transform().SetEulerAngles(kSunAngles);
    auto& light = go.AddComponent<engine::Light>();
    light.SetColor(kSunColor);
    light.SetIntensity(kSunIntensity);
    return light;
}

void BuildCamera(const ArenaLayout& layout, engine::Transform& arena, ArenaRefs& refs) {
    const Vector3 angles(layout.cameraPitch, 0.0f, 0.0f);
    const engine::Quaternion view = engine::Quaternion::Euler(angles);
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    const float distance = WholeArenaDistance(layout, view, aspect);

    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPositionAndRotation(arena.position() - view * Vector3::forward * distance,
                                          view);
    auto& camera = go.AddComponent<engine::Camera>();
    camera.SetFieldOfView(layout.cameraFieldOfView);
    camera.SetBackgroundColor(ArenaMaterials::kBackgroundColor);
    camera.SetNearClipPlane(1.0f);
    camera.SetFarClipPlane(distance * kMaxZoomOut * 2.0f);

    // Not on the camera: a group that has emptied centres on its own position, which on the
    // moving camera would send the rig chasing itself.
    engine::GameObject& targets = engine::GameObject::Create("Camera Targets");
    targets.transform().SetPosition(arena.position());
    auto& group = targets.AddComponent<engine::CameraTargetGroup>();
    auto& rig = go.AddComponent<engine::CameraRig>();
    rig.targetGroup = group;
    rig.lens = camera;
    rig.angles = angles;
    rig.padding = kRigPadding;
    // Never closer than the whole-arena shot, whatever screen the game ends up on.
    rig.minDistance = distance;
    rig.maxDistance = distance * kMaxZoomOut;
    // The rig fits a sphere to the narrower side of the view: this radius gives back `distance`
    // while the arena is the group's only member.
    const float fov = layout.cameraFieldOfView * 0.5f * engine::Mathf::Deg2Rad;
    const float half = std::min(fov, std::atan(std::tan(fov) * aspect));
    group.AddMember(&arena, 1.0f, std::max(0.0f, distance * std::sin(half) - kRigPadding));

    refs.camera = camera;
    refs.rig = rig;
    refs.targetGroup = group;
}

}  // namespace

ArenaRefs BuildArena(const ArenaLayout& layout) {
    ArenaRefs refs;
    engine::NavMesh::SetBuildSettings(layout.navMesh);
    const Vector2 half = layout.halfExtents();
    const float t = layout.wallThickness, h = layout.wallHeight;
    const ArenaMaterials materials = ArenaMaterials::Create(layout.floorSize + Vector2(t, t));

    engine::GameObject& root = engine::GameObject::Create("Arena");
    engine::Transform& arena = root.transform();
    refs.root = root;

    // The floor runs halfway under the walls, so that no seam shows at their feet and its edges
    // stay inside them.
    const Vector2 floorFace = layout.floorSize + Vector2(t, t);
    refs.floor = Block("Floor", arena, {0.0f, -0.5f * layout.floorThickness, 0.0f},
                       {floorFace.x, layout.floorThickness, floorFace.y}, materials.floor);

    // The walls reach down to the floor's underside and so hide its edges from the camera.
    engine::Transform& walls = engine::GameObject::Create("Walls", &arena).transform();
    const float wallY = 0.5f * (h - layout.floorThickness), wallH = h + layout.floorThickness;
    Block("Wall North", walls, {0.0f, wallY, half.y + 0.5f * t},
          {layout.floorSize.x + 2.0f * t, wallH, t}, materials.wall);
    Block("Wall South", walls, {0.0f, wallY, -half.y - 0.5f * t},
          {layout.floorSize.x + 2.0f * t, wallH, t}, materials.wall);
    Block("Wall East", walls, {half.x + 0.5f * t, wallY, 0.0f}, {t, wallH, layout.floorSize.y},
          materials.wall);
    Block("Wall West", walls, {-half.x - 0.5f * t, wallY, 0.0f}, {t, wallH, layout.floorSize.y},
          materials.wall);

    engine::Transform& pillars = engine::GameObject::Create("Pillars", &arena).transform();
    for (std::size_t i = 0; i < layout.pillarPositions.size(); ++i) {
        const Vector2 p = layout.pillarPositions[i];
        engine::GameObject& pillar =
            Block("Pillar " + std::to_string(i + 1), pillars,
                  {p.x, 0.5f * layout.pillarSize.y, p.y}, layout.pillarSize, materials.pillar);
        // Their tops would otherwise become small islands of navmesh nobody can reach.
        pillar.AddComponent<engine::NavMeshObstacle>();
    }

    engine::Transform& spawns = engine::GameObject::Create("SpawnPoints", &arena).transform();
    refs.spawnPointsRoot = spawns;
    const Vector2 ring = half - Vector2(layout.spawnPointInset, layout.spawnPointInset);
    const float perimeter = 4.0f * (ring.x + ring.y);
    const int count = std::max(0, layout.spawnPointCount);
    for (int i = 0; i < count; ++i) {
        const Vector3 p = AlongRing(ring, perimeter * static_cast<float>(i) / count);
        engine::Transform& point =
            engine::GameObject::Create("SpawnPoint " + std::to_string(i + 1), &spawns).transform();
        point.SetLocalPosition(p);
        point.SetLocalRotation(engine::Quaternion::LookRotation(-p));
        refs.spawnPoints.emplace_back(point);
    }

    refs.light = BuildLight();
    BuildCamera(layout, arena, refs);
    return refs;
}

}  // namespace content
