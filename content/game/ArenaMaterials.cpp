/*
 * Makes the three lit materials of one arena, generating the floor's tile texture in code instead
 * of loading an image. The walls and pillars are plain colours, while the floor's colour is
 * combined with a repeating greyscale tile.
 */
#include "content/game/ArenaMaterials.h"

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace content {

namespace {

constexpr int kTileTexels = 32;

// White tile faces with a one-texel joint along two edges: repeated, every tile gets a joint on
// each side. The material's colour tints it.
std::shared_ptr<engine::Texture2D> MakeTileTexture() {
    auto texture = std::make_shared<engine::Texture2D>(kTileTexels, kTileTexels);
    texture->SetName("ArenaFloorTiles");
    // A brightness of 0.82 gives 255 * 0.82 = 209.1, stored as 209.
    const auto joint = static_cast<std::uint8_t>(
        engine::Mathf::RoundToInt(255.0f * ArenaMaterials::kJointBrightness));
    for (int i = 0; i < kTileTexels; ++i) {
        // Only row 0 and column 0 are darkened, because the neighbouring repeat supplies the joint
        // on the opposite edges. Darkening all four edges would double the joint's width.
        texture->SetPixel(i, 0, {joint, joint, joint, 255});
        texture->SetPixel(0, i, {joint, joint, joint, 255});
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

ArenaMaterials ArenaMaterials::Create(const engine::Vector2& floorSize) {
    ArenaMaterials set;
    set.floor = MakeLit("ArenaFloor", kFloorColor);
    set.floor->SetMainTexture(MakeTileTexture());
    // The scale is the number of repeats per axis: a 15 x 21 floor face with 2-unit tiles gives
    // 7.5 x 10.5.
    set.floor->SetMainTextureScale({floorSize.x / kFloorTileSize, floorSize.y / kFloorTileSize});
    set.wall = MakeLit("ArenaWall", kWallColor);
    set.pillar = MakeLit("ArenaPillar", kPillarColor);
    return set;
}

}  // namespace content
