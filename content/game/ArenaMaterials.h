#pragma once
// The arena's look: a light stone floor that characters and coins read well against (quiet
// tiles, a worn border along the walls and a ring at the centre to read distances by), darker
// walls with lighter caps that frame it, warm accent pillars that catch the eye as landmarks, and
// a dim terrace outside the walls with a few props, so the arena sits in a place rather than in a
// void. One set is made per arena and shared by its renderers, so the four walls are one
// material (and one instanced draw).

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
}

namespace content {

// The sun's shadows of what never moves (walls, pillars, towers), drawn into the floor's texture
// when it is made: a frame then pays nothing for them. `direction` is where the sun shines,
// `keep` the share of the floor's brightness left where the sun is blocked.
struct BakedShadows {
    engine::Vector3 direction{0.0f, -1.0f, 0.0f};
    std::vector<engine::Bounds> casters;
    float keep = 1.0f;
    // Half the sun's apparent width, in radians: a wider sun, softer edges far from the caster.
    float softness = 0.05f;
};

struct ArenaMaterials {
    static constexpr engine::Color kFloorColor{0.80f, 0.74f, 0.62f};
    static constexpr engine::Color kWallColor{0.30f, 0.33f, 0.40f};
    static constexpr engine::Color kCapColor{0.52f, 0.55f, 0.62f};
    static constexpr engine::Color kPillarColor{0.84f, 0.47f, 0.27f};
    static constexpr engine::Color kTerraceColor{0.22f, 0.23f, 0.27f};
    static constexpr engine::Color kBannerColor{0.20f, 0.36f, 0.62f};
    static constexpr engine::Color kWoodColor{0.45f, 0.32f, 0.21f};
    static constexpr engine::Color kFireColor{1.0f, 0.62f, 0.22f};
    static constexpr engine::Color kBackgroundColor{0.08f, 0.09f, 0.12f};
    // The floor's tile grid: a tile every kFloorTileSize world units, its joints this bright
    // against the tile's face, so that distances and movement can be read off the ground.
    static constexpr float kFloorTileSize = 2.0f;
    static constexpr float kJointBrightness = 0.82f;
    // Texels of the floor's texture per world unit: it covers the whole floor once.
    static constexpr int kFloorTexelsPerUnit = 16;

    std::shared_ptr<engine::Material> floor;
    std::shared_ptr<engine::Material> wall;
    std::shared_ptr<engine::Material> cap;
    std::shared_ptr<engine::Material> pillar;
    std::shared_ptr<engine::Material> terrace;
    std::shared_ptr<engine::Material> banner;
    std::shared_ptr<engine::Material> wood;
    std::shared_ptr<engine::Material> fire;

    // `floorSize` is the floor's top face (x, z) in world units, `playArea` the part of it inside
    // the walls; the texture spans the face with the tiles aligned to the play area's centre.
    static ArenaMaterials Create(const engine::Vector2& floorSize, const engine::Vector2& playArea,
                                 const BakedShadows& shadows = {});
};

}  // namespace content
