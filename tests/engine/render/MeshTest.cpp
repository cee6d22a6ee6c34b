/*
 * Checks meshes and textures as data: which edits are accepted, which are refused with a logged
 * error, and what else an edit changes. A refused edit leaves the earlier data in place, so
 * several tests set a good value, try a bad one and compare. An object's id tells it from its
 * copies, while its version rises with changes, and the two are checked together because a cache
 * needs both. The detail-level tests also cover picking a coarser mesh from a size in pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Starts with positions and indices only, so each test adds just the attribute it is about.
Mesh Triangle() {
    Mesh m;
    m.SetName("tri");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetTriangles({0, 1, 2});
    return m;
}

TEST(Mesh, RefusesBadTrianglesAndKeepsTheOldOnes) {
    LogCapture log;
    Mesh m = Triangle();
    // Index 3 is one past the last of three vertices, and the next call's two indices do not make
    // a whole triangle. Each call logs one error, hence the count of 2 below.
    m.SetTriangles({0, 1, 3});
    m.SetTriangles({0, 1});
    EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(log.messages(LogType::Error).size(), 2u);
}

TEST(Mesh, AttributesMustMatchTheVertices) {
    LogCapture log;
    Mesh m = Triangle();
    m.SetUVs({{0, 0}, {1, 0}, {0, 1}});
    m.SetColors({Color::red});
    EXPECT_TRUE(m.colors().empty());
    EXPECT_TRUE(log.Contains("colours"));

    // New vertices of another count drop what no longer fits, indices past them included.
    m.SetVertices({{0, 0, 0}, {2, 0, 0}});
    EXPECT_TRUE(m.uv().empty());
    EXPECT_TRUE(m.triangles().empty());
    // The bounds follow the new vertices without a separate call: x runs from 0 to 2 and the other
    // axes are flat.
    EXPECT_EQ(m.bounds().size(), Vector3(2, 0, 0));
}

TEST(Mesh, ColoursGoInAndOutInTheir32BitForm) {
    LogCapture log;
    Mesh m = Triangle();
    std::vector<Color32> colors;
    m.GetColors(colors);
    EXPECT_TRUE(colors.empty());

    const auto before = m.version();
    const Color32 orange{255, 128, 0, 255};
    colors.assign(3, orange);
    m.SetColors(colors);
    EXPECT_GT(m.version(), before);
    ASSERT_EQ(m.colors().size(), 3u);
    EXPECT_EQ(m.colors()[2], Color(1, 128 / 255.0f, 0, 1));

    // Emptied first, so that the three colours compared below can only have come from the mesh.
    colors.clear();
    m.GetColors(colors);
    EXPECT_EQ(colors, std::vector<Color32>(3, orange));

    colors.pop_back();
    m.SetColors(colors);
    EXPECT_EQ(m.colors().size(), 3u);
    EXPECT_TRUE(log.Contains("2 colours for 3 vertices"));
}

TEST(Mesh, EveryChangeMovesTheVersionOnAndIdsAreUnique) {
    Mesh m = Triangle();
    const auto v = m.version();
    m.SetNormals({Vector3::back, Vector3::back, Vector3::back});
    EXPECT_GT(m.version(), v);
    const auto w = m.version();
    m.Clear();
    EXPECT_GT(m.version(), w);
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_NE(Mesh().id(), Mesh().id());

    // A copy is a different mesh to a backend's cache, and assigning counts as a change.
    const Mesh copy = m;
    EXPECT_NE(copy.id(), m.id());
    Mesh target = Triangle();
    const auto before = target.version();
    const auto targetId = target.id();
    // The source was cleared above, so the target ends with no vertices, yet it keeps its own id.
    // A cache keyed by id notices the new contents through the higher version.
    target = m;
    EXPECT_EQ(target.id(), targetId);
    EXPECT_GT(target.version(), before);
    EXPECT_EQ(target.vertexCount(), 0);

    Texture2D texture(2, 2);
    const Texture2D textureCopy = texture;
    EXPECT_NE(textureCopy.id(), texture.id());
    EXPECT_EQ(textureCopy.GetPixel(1, 1), texture.GetPixel(1, 1));
}

TEST(Mesh, RecalculatedNormalsFaceTheFrontOfTheWinding) {
    // Counter-clockwise seen from a camera at -z looking along +z: the front faces -z.
    Mesh m = Triangle();
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 3u);
    for (const Vector3& n : m.normals())
        EXPECT_EQ(n, Vector3::back);

    // A sphere's recomputed normals point outwards like its own, give or take the facets.
    const Mesh& sphere = *Primitives::Get(PrimitiveType::Sphere);
    // Only positions and indices are copied, so the normals compared below are computed from the
    // triangles and not taken from the sphere.
    Mesh copy;
    copy.SetVertices(sphere.vertices());
    copy.SetTriangles(sphere.triangles());
    copy.RecalculateNormals();
    // Walking the indices compares just the vertices that some triangle uses. For unit normals, a
    // dot product above 0.9 means they are less than about 26 degrees apart.
    for (std::uint32_t i : copy.triangles())
        EXPECT_GT(Vector3::Dot(copy.normals()[i], sphere.normals()[i]), 0.9f) << i;
}

TEST(Mesh, RoundPrimitivesCarryCoarserFormsChosenBySizeOnScreen) {
    for (PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const Mesh& full = *Primitives::Get(type);
        const auto& levels = full.detailLevels();
        ASSERT_FALSE(levels.empty()) << full.name();
        std::size_t triangles = full.triangles().size();
        // Starts far above a real pixel size so that the first level passes; after that each level
        // is held against the one before it.
        float above = 1e9f;
        for (const Mesh::DetailLevel& level : levels) {
            EXPECT_LT(level.mesh->triangles().size(), triangles) << full.name() << " gets coarser";
            EXPECT_LT(level.belowPixels, above) << full.name() << " at smaller sizes";
            triangles = level.mesh->triangles().size();
            above = level.belowPixels;
            // The same shape, its round outline inscribed in fewer segments.
            const Vector3 size = level.mesh->bounds().size();
            EXPECT_NEAR(size.y, full.bounds().size().y, 1e-4f);
            EXPECT_GT(std::min(size.x, size.z), 0.85f * full.bounds().size().x);
        }
        EXPECT_EQ(&full.AtScreenSize(1e6f), &full) << "large on screen: the full mesh";
        // The threshold is exclusive: at exactly belowPixels the full mesh is still used, and 0.01
        // pixels less switches to the first level.
        EXPECT_EQ(&full.AtScreenSize(levels.front().belowPixels), &full) << "the size itself";
        EXPECT_EQ(&full.AtScreenSize(levels.front().belowPixels - 0.01f),
                  levels.front().mesh.get());
        EXPECT_EQ(&full.AtScreenSize(0.5f), levels.back().mesh.get()) << "tiny: the coarsest";
    }
    EXPECT_TRUE(Primitives::Get(PrimitiveType::Cube)->detailLevels().empty()) << "nothing to save";
}

TEST(Mesh, DetailLevelsOutOfOrderAreRefusedAndAnEditDropsThem) {
    LogCapture log;
    Mesh m = Triangle();
    auto coarse = std::make_shared<Mesh>(Triangle());
    auto coarser = std::make_shared<Mesh>(Triangle());
    // Each entry is refused as a whole, even when its first level would be valid alone, as in the
    // two lists with a bad order.
    const std::vector<std::vector<Mesh::DetailLevel>> refused = {
        {{coarse, 10}, {coarser, 20}},     // rising sizes
        {{coarse, 10}, {coarser, 10}},     // a repeated size
        {{nullptr, 10}},                   // no mesh
        {{std::make_shared<Mesh>(), 10}},  // a mesh without triangles
        {{coarse, 0}},                     // never drawn
    };
    // One valid level is in place beforehand, so a refusal that emptied the list would show up as
    // a size of 0.
    m.SetDetailLevels({{coarse, 40}});
    for (const auto& levels : refused) {
        m.SetDetailLevels(levels);
        ASSERT_EQ(m.detailLevels().size(), 1u) << "the levels stay as they were";
        EXPECT_EQ(m.detailLevels()[0].mesh, coarse);
    }
    EXPECT_EQ(log.messages(LogType::Error).size(), refused.size());

    m.SetDetailLevels({{coarse, 40}, {coarser, 10}});
    // A size of 20 is below 40 but not below 10, so the first level is chosen. A size of 5 is
    // below both, and the last level that matches wins.
    EXPECT_EQ(&m.AtScreenSize(20), coarse.get());
    EXPECT_EQ(&m.AtScreenSize(5), coarser.get());
    m.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    EXPECT_TRUE(m.detailLevels().empty()) << "no longer forms of this mesh";
    EXPECT_EQ(&m.AtScreenSize(5), &m);
}

TEST(Texture2D, ReadsFollowTheWrapModeAndWritesOutsideAreIgnored) {
    Texture2D t(4, 2, Color32{0, 0, 0, 255});
    t.SetPixel(0, 0, {255, 0, 0, 255});
    t.SetPixel(3, 1, {0, 255, 0, 255});
    const auto v = t.version();
    // The texture is 4 wide, so x = 4 is the first column outside. An ignored write must leave the
    // version alone too.
    t.SetPixel(4, 0, {1, 2, 3, 4});
    t.SetPixel(-1, 0, {1, 2, 3, 4});
    EXPECT_EQ(t.version(), v);

    // Repeat takes each coordinate modulo the size: (4, 2) becomes (0, 0), the red pixel, and (-1,
    // -1) becomes (3, 1), the green one.
    EXPECT_EQ(t.GetPixel(4, 2), Color32(255, 0, 0, 255)) << "repeat wraps round";
    EXPECT_EQ(t.GetPixel(-1, -1), Color32(0, 255, 0, 255));
    t.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(t.GetPixel(10, 10), Color32(0, 255, 0, 255)) << "clamp holds the edge";
    // Each axis clamps separately: (-5, -5) lands on (0, 0), as (10, 10) above lands on (3, 1).
    EXPECT_EQ(t.GetPixel(-5, -5), Color32(255, 0, 0, 255));

    t.Reinitialize(3, 3);
    EXPECT_EQ(t.pixels().size(), 9u);
    // The old pixels are not kept, and the new ones are transparent black rather than the opaque
    // black this texture was created with.
    EXPECT_EQ(t.GetPixel(1, 1), Color32(0, 0, 0, 0));
    EXPECT_NE(Texture2D(1, 1).id(), Texture2D(1, 1).id());
}

TEST(Texture2D, AnEmptySizeIsLoggedAndMadeOnePixel) {
    LogCapture log;
    Texture2D t(0, -3);
    EXPECT_EQ(t.width(), 1);
    EXPECT_EQ(t.height(), 1);
    // Width and height are checked separately, so the 0 and the -3 log one error each.
    EXPECT_EQ(log.messages(LogType::Error).size(), 2u);
    EXPECT_EQ(Texture2D::whiteTexture()->GetPixel(0, 0), Color32(255, 255, 255, 255));
}

}  // namespace
