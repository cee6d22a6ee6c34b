#include "content/game/Arena.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/game/ArenaFraming.h"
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

// Hemisphere ambient: a cool sky above, a warm bounce from the floor below, so faces turned from
// the sun still show their shape.
constexpr engine::Color kSkyAmbient{0.40f, 0.43f, 0.52f};
constexpr engine::Color kGroundAmbient{0.30f, 0.26f, 0.22f};
constexpr engine::Color kSunColor{1.0f, 0.95f, 0.86f};
constexpr float kSunIntensity = 0.8f;
// Shadows take most of the sun away but leave the floor readable inside them.
constexpr float kShadowStrength = 0.65f;
// A pale edge light on what turns away from the camera: characters separate from the floor.
constexpr engine::Color kRimColor{0.30f, 0.30f, 0.34f};
constexpr float kRimPower = 3.0f;
// From above and a little behind the camera's left shoulder, so that the walls' faces towards
// the camera and the pillars' sides come out in different shades, and shadows fall forward and
// to the right, where the eye reads them.
const Vector3 kSunAngles{55.0f, 35.0f, 0.0f};
constexpr float kRigPadding = 1.0f;

// Dressing: the walls' caps stand this much proud of the wall on each side; the corner towers
// rise above the walls; the terrace outside lies a step below the floor and runs this far out.
constexpr float kCapOverhang = 0.12f;
constexpr float kCapHeight = 0.22f;
constexpr float kTowerWidth = 1.6f;
constexpr float kTowerRise = 0.9f;
constexpr float kTerraceDrop = 0.35f;
constexpr float kTerraceReach = 40.0f;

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

// Scenery: drawn, but neither collides nor counts for the navmesh (it stands outside the walls or
// on top of them).
engine::GameObject& Prop(const std::string& name, engine::Transform& parent, const Vector3& center,
                         const Vector3& size, std::shared_ptr<engine::Material> material,
                         engine::PrimitiveType shape = engine::PrimitiveType::Cube) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(center);
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::Primitives::Get(shape));
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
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

// The sun's direction, as the light's transform will have it.
Vector3 SunDirection() {
    return engine::Quaternion::Euler(kSunAngles) * Vector3::forward;
}

// The boxes of what never moves and stands above the floor: the walls, the pillars and the
// corner towers, as BuildArena and Dress place them.
std::vector<engine::Bounds> StaticCasters(const ArenaLayout& layout) {
    const Vector2 half = layout.halfExtents();
    const float t = layout.wallThickness, h = layout.wallHeight;
    std::vector<engine::Bounds> boxes;
    const float capH = h + kCapHeight;
    boxes.emplace_back(Vector3(0, 0.5f * capH, half.y + 0.5f * t),
                       Vector3(layout.floorSize.x + 2 * t, capH, t + 2 * kCapOverhang));
    boxes.emplace_back(Vector3(0, 0.5f * capH, -half.y - 0.5f * t),
                       Vector3(layout.floorSize.x + 2 * t, capH, t + 2 * kCapOverhang));
    boxes.emplace_back(Vector3(half.x + 0.5f * t, 0.5f * capH, 0),
                       Vector3(t + 2 * kCapOverhang, capH, layout.floorSize.y));
    boxes.emplace_back(Vector3(-half.x - 0.5f * t, 0.5f * capH, 0),
                       Vector3(t + 2 * kCapOverhang, capH, layout.floorSize.y));
    for (const Vector2& p : layout.pillarPositions)
        boxes.emplace_back(Vector3(p.x, 0.5f * layout.pillarSize.y, p.y), layout.pillarSize);
    const float towerH = h + kTowerRise + kCapHeight;
    for (float sz : {-1.0f, 1.0f}) {
        for (float sx : {-1.0f, 1.0f})
            boxes.emplace_back(
                Vector3(sx * (half.x + 0.5f * t), 0.5f * towerH, sz * (half.y + 0.5f * t)),
                Vector3(kTowerWidth, towerH, kTowerWidth));
    }
    return boxes;
}

// What the floor keeps of its brightness in the sun's shadow: the sky's ambient and the share of
// the sun the shadows leave, over both.
float ShadowKeep() {
    const float sun = kSunIntensity * kSunColor.g * std::max(0.0f, -SunDirection().y);
    return (kSkyAmbient.g + sun * (1.0f - kShadowStrength)) / (kSkyAmbient.g + sun);
}

engine::Light& BuildLight(bool shadowMap) {
    engine::RenderSettings::SetAmbientLight(kSkyAmbient);
    engine::RenderSettings::SetAmbientGroundColor(kGroundAmbient);
    engine::RenderSettings::SetRimLight(kRimColor, kRimPower);
    engine::GameObject& go = engine::GameObject::Create("Directional Light");
    go.transform().SetEulerAngles(kSunAngles);
    auto& light = go.AddComponent<engine::Light>();
    light.SetColor(kSunColor);
    light.SetIntensity(kSunIntensity);
    light.SetShadows(shadowMap ? engine::LightShadows::Soft : engine::LightShadows::None);
    light.SetShadowStrength(kShadowStrength);
    return light;
}

// Caps along the walls' tops, a tower with a brazier on each corner, two banners on the far wall
// facing the camera, and outside the walls a terrace with crates and barrels along them.
void Dress(const ArenaLayout& layout, const ArenaMaterials& materials, engine::Transform& arena) {
    const Vector2 half = layout.halfExtents();
    const float t = layout.wallThickness, h = layout.wallHeight;
    engine::Transform& dressing = engine::GameObject::Create("Dressing", &arena).transform();

    const float capY = h + 0.5f * kCapHeight, capT = t + 2.0f * kCapOverhang;
    Prop("Cap North", dressing, {0.0f, capY, half.y + 0.5f * t},
         {layout.floorSize.x + 2.0f * t, kCapHeight, capT}, materials.cap);
    Prop("Cap South", dressing, {0.0f, capY, -half.y - 0.5f * t},
         {layout.floorSize.x + 2.0f * t, kCapHeight, capT}, materials.cap);
    Prop("Cap East", dressing, {half.x + 0.5f * t, capY, 0.0f},
         {capT, kCapHeight, layout.floorSize.y}, materials.cap);
    Prop("Cap West", dressing, {-half.x - 0.5f * t, capY, 0.0f},
         {capT, kCapHeight, layout.floorSize.y}, materials.cap);

    const float towerH = h + kTowerRise + layout.floorThickness;
    const float towerY = 0.5f * towerH - layout.floorThickness;
    int corner = 0;
    for (float sz : {-1.0f, 1.0f}) {
        for (float sx : {-1.0f, 1.0f}) {
            const Vector3 base(sx * (half.x + 0.5f * t), 0.0f, sz * (half.y + 0.5f * t));
            const std::string n = std::to_string(++corner);
            Prop("Tower " + n, dressing, {base.x, towerY, base.z},
                 {kTowerWidth, towerH, kTowerWidth}, materials.wall);
            Prop("Tower Cap " + n, dressing, {base.x, h + kTowerRise + 0.5f * kCapHeight, base.z},
                 {kTowerWidth + 2.0f * kCapOverhang, kCapHeight, kTowerWidth + 2.0f * kCapOverhang},
                 materials.cap);
            Prop("Brazier " + n, dressing, {base.x, h + kTowerRise + kCapHeight + 0.2f, base.z},
                 {0.6f, 0.4f, 0.6f}, materials.fire, engine::PrimitiveType::Sphere);
        }
    }

    for (float x : {-0.28f * layout.floorSize.x, 0.28f * layout.floorSize.x}) {
        Prop("Banner", dressing, {x, 0.55f * h, half.y - 0.03f}, {1.1f, 1.5f, 0.06f},
             materials.banner)
            .GetComponent<engine::MeshRenderer>()
            ->SetCastShadows(false);
    }

    // The terrace's top lies below the floor's, under the walls, so the two never fight for depth.
    const Vector2 outer = half + Vector2(t + kTerraceReach, t + kTerraceReach);
    auto& terrace = Prop("Terrace", dressing, {0.0f, -kTerraceDrop - 0.5f, 0.0f},
                         {2.0f * outer.x, 1.0f, 2.0f * outer.y}, materials.terrace);
    // Outside the fight nobody needs its shadows, and it covers much of the screen: drawing it
    // without the shadow map's taps saves most of a frame's shadow cost.
    terrace.GetComponent<engine::MeshRenderer>()->SetCastShadows(false);
    terrace.GetComponent<engine::MeshRenderer>()->SetReceiveShadows(false);
    // Crates and barrels against the outside of the side walls, where a landscape screen sees
    // them; off the floor, so they never stand in a fight's way.
    const float outside = half.x + t + 0.6f;
    const struct {
        float x, z;
        bool barrel;
    } props[] = {{-outside, -5.5f, false}, {-outside - 0.3f, -4.4f, true},
                 {outside, 2.5f, false},   {outside + 0.2f, 3.6f, false},
                 {outside, 6.8f, true},    {-outside, 7.5f, false}};
    int i = 0;
    for (const auto& p : props) {
        const std::string n = std::to_string(++i);
        if (p.barrel) {
            Prop("Barrel " + n, dressing, {p.x, -kTerraceDrop + 0.45f, p.z}, {0.7f, 0.45f, 0.7f},
                 materials.wood, engine::PrimitiveType::Cylinder);
        } else {
            Prop("Crate " + n, dressing, {p.x, -kTerraceDrop + 0.4f, p.z}, {0.8f, 0.8f, 0.8f},
                 materials.wood);
        }
    }
}

void BuildCamera(const ArenaLayout& layout, engine::Transform& arena, ArenaRefs& refs) {
    const Vector3 angles(layout.cameraPitch, 0.0f, 0.0f);
    const engine::Quaternion view = engine::Quaternion::Euler(angles);
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    const ArenaFraming::Shot shot = ArenaFraming::Frame(layout, aspect);

    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPositionAndRotation(
        arena.position() + shot.offset - view * Vector3::forward * shot.distance, view);
    auto& camera = go.AddComponent<engine::Camera>();
    camera.SetFieldOfView(layout.cameraFieldOfView);
    camera.SetBackgroundColor(ArenaMaterials::kBackgroundColor);
    camera.SetNearClipPlane(1.0f);
    camera.SetFarClipPlane(shot.distance * ArenaFraming::kMaxZoomOut * 3.0f);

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
    auto& framing = go.AddComponent<ArenaFraming>();
    framing.layout = layout;
    framing.rig = rig;
    framing.group = group;
    framing.arena = arena;
    // Never closer than the whole-arena shot, whatever screen the game ends up on.
    framing.Apply();

    refs.camera = camera;
    refs.rig = rig;
    refs.targetGroup = group;
    refs.framing = framing;
}

}  // namespace

ArenaRefs BuildArena(const ArenaLayout& layout) {
    ArenaRefs refs;
    engine::NavMesh::SetBuildSettings(layout.navMesh);
    const Vector2 half = layout.halfExtents();
    const float t = layout.wallThickness, h = layout.wallHeight;
    BakedShadows baked;
    if (!layout.shadowMap) {
        baked.direction = SunDirection();
        baked.casters = StaticCasters(layout);
        baked.keep = ShadowKeep();
    }
    const ArenaMaterials materials =
        ArenaMaterials::Create(layout.floorSize + Vector2(t, t), layout.floorSize, baked);

    engine::GameObject& root = engine::GameObject::Create("Arena");
    engine::Transform& arena = root.transform();
    refs.root = root;

    // The floor runs halfway under the walls, so that no seam shows at their feet and its edges
    // stay inside them.
    const Vector2 floorFace = layout.floorSize + Vector2(t, t);
    refs.floor = Block("Floor", arena, {0.0f, -0.5f * layout.floorThickness, 0.0f},
                       {floorFace.x, layout.floorThickness, floorFace.y}, materials.floor);
    // Nothing stands under the floor: its shadow would only cost.
    refs.floor->GetComponent<engine::MeshRenderer>()->SetCastShadows(false);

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

    Dress(layout, materials, arena);
    refs.light = BuildLight(layout.shadowMap);
    BuildCamera(layout, arena, refs);
    return refs;
}

}  // namespace content
