/*
 * Tests effects that change how a surface looks: colour keys travelling along a gradient, a
 * scrolling texture and recoloured vertices. The gradient is driven directly through Add and Move
 * and needs no scene; the other two run on cubes in a scene. Those two share one rule, that a
 * material or mesh used by others must stay as it was, so the component works on a copy of its
 * own. The tests hold on to the shared original and compare it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "src/effects/AnimatedGradient.h"
#include "src/effects/AnimatedTextureOffset.h"
#include "src/effects/VertexColorizer.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;
using quill::test::EffectsScene;
using quill::test::ExpectColorNear;

namespace {

struct Key {
    Color color;
    float time;
};

// The sizes are compared with an ASSERT, so a mismatch leaves this helper before an index can run
// past either list. Colours must match exactly, while times get a tolerance because they are added
// up in floating point.
void ExpectKeys(const AnimatedGradient& g, const std::vector<Key>& expected) {
    const auto& keys = g.gradient.colorKeys();
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].color, expected[i].color) << i;
        EXPECT_NEAR(keys[i].time, expected[i].time, 1e-5f) << i;
    }
}

TEST(AnimatedGradient, KeysEnterAtTheFrontTravelToOneAndPushTheOldestOut) {
    AnimatedGradient g;
    g.gradient.SetAlphaKeys({{0.5f, 0.0f}});
    // A Move(1) now carries a key forward by 0.5, so a key added at 0 reaches the end in two
    // moves.
    g.speedFactor = 0.5f;
    // Without added entries the gradient keeps the two colour keys it had from the start.
    g.Move(1);  // nothing to move
    EXPECT_EQ(g.gradient.colorKeys().size(), 2u);

    struct Step {
        bool add;
        Color color;
        std::vector<Key> after;  // the gradient's keys after this step's Move(1)
    };
    const std::vector<Step> steps = {
        {true, Color::red, {{Color::red, 0.5f}}},
        {true, Color::green, {{Color::green, 0.5f}, {Color::red, 1.0f}}},
        {false, {}, {{Color::green, 1.0f}}},  // green caught red up: red goes
        {true, Color::blue, {{Color::blue, 0.5f}, {Color::green, 1.0f}}},
        {false, {}, {{Color::blue, 1.0f}}},
        {false, {}, {{Color::blue, 1.0f}}},  // a single key rests at 1
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // New keys enter at time 0 and are moved in the same round, so they first appear at 0.5.
        if (steps[i].add) g.Add(steps[i].color, 0.0f);
        g.Move(1);
        ExpectKeys(g, steps[i].after);
    }
    EXPECT_EQ(g.gradient.Evaluate(0.0f).a, 0.5f);  // the alpha keys stay

    g.Clear();
    g.Move(1);
    EXPECT_TRUE(g.Entries().empty());
}

TEST(AnimatedGradient, KeepsOnlyTheEightNewestKeys) {
    AnimatedGradient g;
    // The red values run from 0.0 to 0.8, one for each key, so they tell which of the nine is
    // missing.
    for (int i = 0; i < 9; ++i)
        g.Add(Color(static_cast<float>(i) / 10.0f, 0, 0, 1), 0.1f * static_cast<float>(i));
    g.Move(0);
    ASSERT_EQ(g.Entries().size(), 8u);
    // The first one added sits at the back and is the one dropped.
    EXPECT_NEAR(g.Entries().back().color.r, 0.1f, 1e-6f);
    EXPECT_NEAR(g.Entries().front().color.r, 0.8f, 1e-6f);
}

using AnimatedTextureOffsetTest = EffectsScene;

TEST_F(AnimatedTextureOffsetTest, ScrollsItsOwnCopyAndStaysWithinTenEitherWay) {
    // Nothing below reads the camera itself; it is there for the rendered frame that is checked at
    // the end.
    Camera& camera = Make("Camera", {0, 0, -5}).AddComponent<Camera>();
    (void)camera;
    MeshRenderer& floor = Cube("Floor", Color::white);
    auto source = floor.sharedMaterial();
    // The scroll starts from the source's own offset, so x begins at 0.5 and not at 0.
    source->SetMainTextureOffset({0.5f, 0.0f});
    auto& scroll = floor.gameObject().AddComponent<AnimatedTextureOffset>();
    scroll.sourceMaterial = source;
    scroll.speed = {4.0f, -3.0f};  // a frame moves (1, -0.75)
    // The component only announces its copy; the listener is what puts it on the floor. It must be
    // attached before the first step, when Start runs.
    scroll.setMaterial.AddListener(
        [&](const std::shared_ptr<Material>& copy) { floor.SetSharedMaterial(copy); });

    rt.Step();  // Start hands the copy over, then the first scroll
    ASSERT_NE(scroll.SharedMaterial(), nullptr);
    EXPECT_NE(scroll.SharedMaterial(), source);
    EXPECT_EQ(floor.sharedMaterial(), scroll.SharedMaterial());
    // Frame 1 has already been stepped. Forty frames wrap both axes several times, and at the last
    // one y has moved by exactly -30, so a value that lands right on the limit must wrap as well.
    for (int frame = 2; frame <= 40; ++frame) {
        rt.Step();
        const Vector2 v = scroll.Value();
        ASSERT_GT(v.x, -10.0f);
        ASSERT_LT(v.x, 10.0f);
        ASSERT_GT(v.y, -10.0f);
        ASSERT_LT(v.y, 10.0f);
        if (frame == 14) {
            // After 14 frames x has come to 0.5 + 14 = 14.5, which wraps to 4.5.
            EXPECT_NEAR(v.x, std::fmod(0.5f + 14.0f, 10.0f), 1e-4f);
            EXPECT_NEAR(v.y, -0.5f, 1e-4f);  // -10.5 wrapped
        }
    }
    // What is drawn scrolls; the source does not.
    const Vector2 drawn = scroll.SharedMaterial()->mainTextureOffset();
    EXPECT_EQ(drawn, scroll.Value());
    const RenderFrame& frame = RenderSystem::Get().lastFrame();
    ASSERT_EQ(frame.meshes.size(), 1u);
    // The last two parts of textureST hold the offset, so they must match what the copy was given.
    EXPECT_NEAR(frame.meshes[0].surface.textureST.z, drawn.x, 1e-5f);
    EXPECT_NEAR(frame.meshes[0].surface.textureST.w, drawn.y, 1e-5f);
    EXPECT_EQ(source->mainTextureOffset(), Vector2(0.5f, 0.0f));
}

using VertexColorizerTest = EffectsScene;

TEST_F(VertexColorizerTest, ColoursEveryVertexOfItsOwnMeshOnly) {
    MeshRenderer& a = Cube("A", Color::white);
    MeshRenderer& b = Cube("B", Color::white);
    MeshFilter& filterA = *a.gameObject().GetComponent<MeshFilter>();
    const auto shared = filterA.sharedMesh();
    // Both cubes have to start on one mesh, or the test would not show that the other cube is
    // spared.
    ASSERT_EQ(shared, b.gameObject().GetComponent<MeshFilter>()->sharedMesh());

    auto& colorizer = a.gameObject().AddComponent<VertexColorizer>();
    colorizer.meshFilter = &filterA;
    const Color orange(1, 0.5f, 0, 1);
    colorizer.SetColor(orange);
    EXPECT_EQ(colorizer.PrevColor(), orange);
    // The first colouring gives this filter a mesh of its own; the shared one must not be written
    // to.
    ASSERT_NE(filterA.sharedMesh(), shared);
    const auto& colors = filterA.sharedMesh()->colors();
    ASSERT_EQ(colors.size(), shared->vertices().size());
    for (const Color& c : colors)
        ExpectColorNear(c, Color(1, 128 / 255.0f, 0, 1));
    EXPECT_TRUE(shared->colors().empty());

    const auto own = filterA.sharedMesh();
    colorizer.SetColor(Color::blue);
    EXPECT_EQ(filterA.sharedMesh(), own);  // recolouring keeps the one copy
    ExpectColorNear(own->colors().back(), Color::blue);
}

}  // namespace
