#pragma once
// The arena's look: a light tiled floor that characters and coins read well against, darker walls
// that frame it, and warm accent pillars that catch the eye as landmarks. One set is made per
// arena and shared by its renderers, so the four walls are one material.

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Material;
}

namespace content {

struct ArenaMaterials {
    static constexpr engine::Color kFloorColor{0.80f, 0.74f, 0.62f};
    static constexpr engine::Color kWallColor{0.30f, 0.33f, 0.40f};
    static constexpr engine::Color kPillarColor{0.84f, 0.47f, 0.27f};
    static constexpr engine::Color kBackgroundColor{0.08f, 0.09f, 0.12f};
    // The floor's tile grid: a tile every kFloorTileSize world units, its joints this bright
    // against the tile's face, so that distances and movement can be read off the ground.
    static constexpr float kFloorTileSize = 2.0f;
    static constexpr float kJointBrightness = 0.82f;

    std::shared_ptr<engine::Material> floor;
    std::shared_ptr<engine::Material> wall;
    std::shared_ptr<engine::Material> pillar;

    // `floorSize` is the floor's top face (x, z) in world units; the tiles repeat across it.
    static ArenaMaterials Create(const engine::Vector2& floorSize);
};

}  // namespace content
