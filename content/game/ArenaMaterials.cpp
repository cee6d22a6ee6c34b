#include "content/game/ArenaMaterials.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace content {

namespace {

// How far the tiles' faces vary in brightness, and how much grain each texel gets: enough to
// look like stone, too little to compete with a telegraph.
constexpr float kTileVariation = 0.05f;
constexpr float kGrain = 0.025f;
// The ring at the centre and the border band along the walls, in world units, and how much
// darker they are than the tiles.
constexpr float kRingRadius = 2.6f;
constexpr float kRingWidth = 0.22f;
constexpr float kBorderWidth = 0.6f;
constexpr float kMarkShade = 0.88f;

// A repeatable hash of integer coordinates to [0, 1).
float Hash(int x, int y, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

// The share of the sun a floor point at (x, 0, z) receives: rays towards a few points across the
// sun's disc, each blocked or not by a caster.
float SunShare(float x, float z, const BakedShadows& shadows) {
    if (shadows.casters.empty()) return 1.0f;
    const engine::Vector3 toSun = -shadows.direction.normalized();
    const engine::Vector3 side =
        engine::Vector3::Cross(toSun, engine::Vector3::up).normalized() * shadows.softness;
    const engine::Vector3 lift =
        engine::Vector3::Cross(side, toSun).normalized() * shadows.softness;
    static constexpr float kDisc[][2] = {{0, 0},        {1, 0},        {-1, 0},
                                         {0, 1},        {0, -1},       {0.7f, 0.7f},
                                         {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    const engine::Vector3 from(x, 0.001f, z);
    int open = 0;
    for (const auto& d : kDisc) {
        const engine::Ray ray(from, (toSun + side * d[0] + lift * d[1]).normalized());
        bool blocked = false;
        for (const engine::Bounds& b : shadows.casters) {
            if (b.Contains(from)) continue;
            if (b.IntersectRay(ray)) {
                blocked = true;
                break;
            }
        }
        open += !blocked;
    }
    return static_cast<float>(open) / static_cast<float>(std::size(kDisc));
}

// White-based stone: the material's colour tints it. Texel (0, 0) lies at the face's (-x, -z)
// corner; world (0, 0) is the face's centre.
std::shared_ptr<engine::Texture2D> MakeFloorTexture(const engine::Vector2& face,
                                                    const engine::Vector2& play,
                                                    const BakedShadows& shadows) {
    const int width = std::max(8, static_cast<int>(face.x * ArenaMaterials::kFloorTexelsPerUnit));
    const int height = std::max(8, static_cast<int>(face.y * ArenaMaterials::kFloorTexelsPerUnit));
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->SetName("ArenaFloor");
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    const float perTexelX = face.x / static_cast<float>(width);
    const float perTexelZ = face.y / static_cast<float>(height);
    const float tile = ArenaMaterials::kFloorTileSize;
    const float joint = 1.2f / ArenaMaterials::kFloorTexelsPerUnit;  // about a texel wide
    for (int ty = 0; ty < height; ++ty) {
        for (int tx = 0; tx < width; ++tx) {
            const float x = (static_cast<float>(tx) + 0.5f) * perTexelX - 0.5f * face.x;
            const float z = (static_cast<float>(ty) + 0.5f) * perTexelZ - 0.5f * face.y;
            // Tiles start at the play area's edge, so whole tiles meet the walls.
            const float u = (x + 0.5f * play.x) / tile, v = (z + 0.5f * play.y) / tile;
            const int cellX = static_cast<int>(std::floor(u)),
                      cellZ = static_cast<int>(std::floor(v));
            const float du = (u - static_cast<float>(cellX)) * tile;
            const float dv = (v - static_cast<float>(cellZ)) * tile;
            float shade = 1.0f + kTileVariation * (2.0f * Hash(cellX, cellZ, 1) - 1.0f);
            shade += kGrain * (2.0f * Hash(tx, ty, 2) - 1.0f);
            const float toEdge = std::min({du, dv, tile - du, tile - dv});
            if (toEdge < joint) shade *= ArenaMaterials::kJointBrightness;
            const float r = std::sqrt(x * x + z * z);
            if (std::fabs(r - kRingRadius) < 0.5f * kRingWidth) shade *= kMarkShade;
            const float wall = std::min(0.5f * play.x - std::fabs(x), 0.5f * play.y - std::fabs(z));
            if (wall < kBorderWidth)
                shade *= kMarkShade + (1 - kMarkShade) * std::max(0.0f, wall) / kBorderWidth;
            shade *= shadows.keep + (1.0f - shadows.keep) * SunShare(x, z, shadows);
            const auto c = static_cast<std::uint8_t>(
                engine::Mathf::RoundToInt(255.0f * engine::Mathf::Clamp01(shade)));
            texture->SetPixel(tx, ty, {c, c, c, 255});
        }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Material> MakeLit(const char* name, const engine::Color& color) {
    auto material = engine::Material::Create("Standard");
    material->SetName(name);
    material->SetColor(color);
    return material;
}

}  // namespace

ArenaMaterials ArenaMaterials::Create(const engine::Vector2& floorSize,
                                      const engine::Vector2& playArea,
                                      const BakedShadows& shadows) {
    ArenaMaterials set;
    set.floor = MakeLit("ArenaFloor", kFloorColor);
    set.floor->SetMainTexture(MakeFloorTexture(floorSize, playArea, shadows));
    set.wall = MakeLit("ArenaWall", kWallColor);
    set.cap = MakeLit("ArenaWallCap", kCapColor);
    set.pillar = MakeLit("ArenaPillar", kPillarColor);
    set.terrace = MakeLit("ArenaTerrace", kTerraceColor);
    set.banner = MakeLit("ArenaBanner", kBannerColor);
    set.wood = MakeLit("ArenaWood", kWoodColor);
    set.fire = MakeLit("ArenaFire", kFireColor);
    // The braziers glow whatever the light: fire is their own.
    set.fire->SetColor("_EmissionColor", engine::Color(0.9f, 0.45f, 0.12f));
    return set;
}

}  // namespace content
