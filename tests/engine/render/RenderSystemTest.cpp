/*
 * Builds small scenes, steps the runtime once per Render and inspects the frame that the render
 * system gathered: cameras, mesh draws, lights, billboards and UI batches. Scene objects are
 * turned into draws first, contributors then add to the same frame, and the backend receives the
 * result. The null backend draws no pixels but counts calls, which lets the tests check how often
 * a draw is repeated per camera. The frame comes back as a reference to the system's last one, so
 * values from it are read before the next Render.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/FrameContributor.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Gives each test one camera at (0, 5, -10) looking down at the origin, so +z leads away from it.
// The base class is built first, so the runtime already exists when the camera is made. The
// pointer does not own the camera, which belongs to its game object.
struct RenderSystemTest : quill::test::RenderFixture {
    Camera* camera = nullptr;

    RenderSystemTest() { camera = &MakeCamera({0, 5, -10}, Vector3::zero); }

    // The returned renderer lives on the new object; tests reach the object through it to move,
    // hide or destroy it.
    static MeshRenderer& Place(PrimitiveType type, const Vector3& at, const std::string& name) {
        GameObject& go = CreatePrimitive(type);
        go.SetName(name);
        go.transform().SetPosition(at);
        return *go.GetComponent<MeshRenderer>();
    }

    // Compares mesh pointers, which works because primitives of one type share the mesh that
    // Primitives::Get returns. Coarser detail levels are other meshes and are not counted.
    static int DrawsOf(const RenderFrame& f, const Mesh* mesh) {
        int n = 0;
        for (const MeshDraw& d : f.meshes)
            n += d.mesh == mesh;
        return n;
    }

    // Mode 3 makes the Standard material blend and stop writing depth, which the draw-order test
    // relies on. Each call makes a new material, so the colour can identify its draw.
    static std::shared_ptr<Material> Transparent(const Color& c) {
        auto m = Material::Create("Standard");
        m->SetFloat("_Mode", 3);
        m->SetColor(c);
        return m;
    }

    int drawCalls() { return RenderSystem::Get().backend().drawCalls(); }
};

TEST_F(RenderSystemTest, DrawsEnabledRenderersOnActiveObjectsOnLayersTheCamerasRender) {
    MeshRenderer& shown = Place(PrimitiveType::Cube, {0, 0, 0}, "shown");
    MeshRenderer& disabled = Place(PrimitiveType::Sphere, {1, 0, 0}, "disabled");
    MeshRenderer& inactive = Place(PrimitiveType::Capsule, {-1, 0, 0}, "inactive");
    MeshRenderer& layered = Place(PrimitiveType::Cylinder, {0, 1, 0}, "layered");
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    layered.gameObject().SetLayer(9);
    // The mask has one bit per layer: this leaves every bit set but 9, and the -1 used further
    // down sets them all.
    camera->SetCullingMask(~(1 << 9));

    const RenderFrame& f = Render();
    ASSERT_EQ(f.meshes.size(), 1u);
    EXPECT_EQ(f.meshes[0].mesh, Primitives::Get(PrimitiveType::Cube).get());
    EXPECT_EQ(f.meshes[0].model, shown.transform().localToWorldMatrix());
    // isVisible reports the outcome of the last rendered frame, so it is read after Render.
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(disabled.isVisible());
    EXPECT_FALSE(layered.isVisible());
    EXPECT_EQ(drawCalls(), 1);

    // Switching things back on needs no rescan of the scene.
    disabled.SetEnabled(true);
    inactive.gameObject().SetActive(true);
    camera->SetCullingMask(-1);
    EXPECT_EQ(Render().meshes.size(), 4u);
    EXPECT_EQ(RenderSystem::Get().rendererCount(), 4);
    // The renderer must leave the system's list along with its object, or the next frame would
    // still gather it; the count drops from 4 to 3.
    Object::DestroyImmediate(&disabled.gameObject());
    EXPECT_EQ(Render().meshes.size(), 3u);
    EXPECT_EQ(RenderSystem::Get().rendererCount(), 3);
}

TEST_F(RenderSystemTest, ARendererFollowsItsObjectsLayerWhetherItChangesWhileDrawnOrDisabled) {
    MeshRenderer& r = Place(PrimitiveType::Cube, {0, 0, 0}, "moving");
    camera->SetCullingMask(~(1 << 9));
    ASSERT_EQ(Render().meshes.size(), 1u);
    // A draw carries its object's layer as a single bit: layer 0 gives 1, and layer 3 further down
    // gives 1 << 3.
    EXPECT_EQ(Render().meshes[0].layerMask, 1u);

    r.SetEnabled(false);
    // The layer changes while the renderer is disabled, so enabling it must pick up the new layer.
    // Layer 9 is the one the camera leaves out.
    r.gameObject().SetLayer(9);
    r.SetEnabled(true);
    EXPECT_TRUE(Render().meshes.empty());
    EXPECT_FALSE(r.isVisible());

    // This time the renderer stays enabled while its layer changes, and the draw has to come back
    // without switching it off and on.
    r.gameObject().SetLayer(3);
    ASSERT_EQ(Render().meshes.size(), 1u);
    EXPECT_EQ(Render().meshes[0].layerMask, 1u << 3);
}

TEST_F(RenderSystemTest, ASphereFarAwayDrawsACoarserFormThanOneNearby) {
    const Mesh& sphere = *Primitives::Get(PrimitiveType::Sphere);
    Place(PrimitiveType::Sphere, {0, 0, 0}, "near").transform().SetLocalScale(Vector3::one * 4);
    Place(PrimitiveType::Sphere, {0, 0, 400}, "far");
    const RenderFrame& f = Render();
    ASSERT_EQ(f.meshes.size(), 2u);
    // Tells the draws apart by m23, the z of their position, which is 0 for one and 400 for the
    // other, so the test does not depend on their order in the frame.
    const MeshDraw& near = f.meshes[0].model.m23 < 1 ? f.meshes[0] : f.meshes[1];
    const MeshDraw& far = &near == &f.meshes[0] ? f.meshes[1] : f.meshes[0];
    EXPECT_EQ(near.mesh, &sphere) << "large on screen: every triangle";
    EXPECT_EQ(far.mesh, sphere.detailLevels().back().mesh.get()) << "a few pixels: the coarsest";
}

TEST_F(RenderSystemTest, DropsWhatNoCameraCanSee) {
    // The camera stands at z = -10 and looks towards +z, so this cube is 20 units behind it.
    MeshRenderer& behind = Place(PrimitiveType::Cube, {0, 5, -30}, "behind");
    MeshRenderer& far = Place(PrimitiveType::Cube, {0, 0, 5000}, "far");
    MeshRenderer& seen = Place(PrimitiveType::Cube, {0, 0, 0}, "seen");
    // Its centre is out of the view, one end of it in.
    MeshRenderer& edge = Place(PrimitiveType::Plane, {6.5f, 0, 0}, "edge");
    const RenderFrame& f = Render();
    EXPECT_EQ(f.meshes.size(), 2u);
    EXPECT_FALSE(behind.isVisible());
    EXPECT_FALSE(far.isVisible());
    EXPECT_TRUE(seen.isVisible());
    EXPECT_TRUE(edge.isVisible());

    // With no camera left, the frame must also clear the visibility that the previous one set.
    camera->SetEnabled(false);
    EXPECT_TRUE(Render().meshes.empty()) << "no camera, nothing drawn";
    EXPECT_FALSE(seen.isVisible());
}

TEST_F(RenderSystemTest, CamerasGoInDepthOrderWithTheirViews) {
    Camera& overlay = MakeCamera({0, 0, -3}, Vector3::zero, "Untagged", "overlay");
    overlay.SetDepth(5);
    overlay.SetClearFlags(CameraClearFlags::Depth);
    overlay.SetCullingMask(1 << 5);
    Camera& back = MakeCamera({0, 0, -20}, Vector3::zero, "Untagged", "back");
    back.SetDepth(-1);
    back.SetBackgroundColor(Color::red);
    Place(PrimitiveType::Cube, Vector3::zero, "cube");

    const RenderFrame& f = Render();
    // Sorted by depth, the order is back at -1, the fixture's camera, then overlay at 5, although
    // back was created last.
    ASSERT_EQ(f.cameras.size(), 3u);
    EXPECT_EQ(f.cameras[0].background, Color::red);
    EXPECT_EQ(f.cameras[1].view, camera->worldToCameraMatrix());
    EXPECT_EQ(f.cameras[1].projection, camera->projectionMatrix());
    EXPECT_EQ(f.cameras[2].cullingMask, 1u << 5);
    EXPECT_FALSE(f.cameras[2].clearColor);
    EXPECT_TRUE(f.cameras[2].clearDepth);
    EXPECT_EQ(f.cameras[1].pixelRect.width, 720.0f);
    EXPECT_EQ(f.screenWidth, 720);
    EXPECT_EQ(f.screenHeight, 1280);
    // The overlay camera renders only layer 5 and the cube is on layer 0, so two of the three
    // cameras draw it.
    EXPECT_EQ(drawCalls(), 2) << "the cube for the two cameras that render its layer";
}

TEST_F(RenderSystemTest, BlendedDrawsComeAfterOpaqueOnesFarthestFirst) {
    MeshRenderer& opaque = Place(PrimitiveType::Cube, {0, 0, 3}, "opaque");
    MeshRenderer& nearGlass = Place(PrimitiveType::Cube, {0, 0, -4}, "near");
    MeshRenderer& farGlass = Place(PrimitiveType::Cube, {0, 0, 6}, "far");
    MeshRenderer& midGlass = Place(PrimitiveType::Cube, {0, 0, 1}, "mid");
    // Created as near, far, mid, the blended cubes must come out as far (z = 6, green), mid (z =
    // 1, blue) and near (z = -4, red). The opaque cube at z = 3 lies between them in depth but
    // still goes first.
    nearGlass.SetSharedMaterial(Transparent(Color::red));
    farGlass.SetSharedMaterial(Transparent(Color::green));
    midGlass.SetSharedMaterial(Transparent(Color::blue));
    opaque.SetSharedMaterial(Material::Create("Unlit/Color"));

    const RenderFrame& f = Render();
    ASSERT_EQ(f.meshes.size(), 4u);
    EXPECT_EQ(f.meshes[0].surface.blend, BlendMode::Opaque);
    EXPECT_EQ(f.meshes[1].surface.color, Color::green);
    EXPECT_EQ(f.meshes[2].surface.color, Color::blue);
    EXPECT_EQ(f.meshes[3].surface.color, Color::red);
    // Blended surfaces write no depth, so one of them cannot hide another that is drawn later.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(f.meshes[static_cast<std::size_t>(i)].surface.depthWrite);
}

TEST_F(RenderSystemTest, SurfacesCarryMaterialsBlocksAndEveryMaterialSlot) {
    MeshRenderer& enemy = Place(PrimitiveType::Capsule, Vector3::zero, "enemy");
    auto body = Material::Create("Standard");
    body->SetColor(Color::gray);
    enemy.SetSharedMaterial(body);
    MaterialPropertyBlock block;
    // The block is read, changed and set back, so overrides already on the renderer would be kept.
    enemy.GetPropertyBlock(block);
    block.SetFloat(Shader::PropertyToID("_AttackChargeAlpha"), 1.0f);
    enemy.SetPropertyBlock(block);

    const RenderFrame& f = Render();
    ASSERT_EQ(f.meshes.size(), 1u);
    // The block changes this renderer's surface only where it sets a property; the material's
    // colour still comes through.
    EXPECT_EQ(f.meshes[0].surface.color, Color::gray);
    EXPECT_GT(f.meshes[0].surface.emission.r, 0.5f) << "the charge glow shows";
    EXPECT_TRUE(f.meshes[0].surface.lit);

    auto outline = Material::Create("Unlit/Color");
    // Each material slot draws the whole mesh once more, so two materials give two draws of the
    // capsule.
    enemy.SetSharedMaterials({body, outline});
    EXPECT_EQ(DrawsOf(Render(), Primitives::Get(PrimitiveType::Capsule).get()), 2);
}

TEST_F(RenderSystemTest, LightsAndAmbientReachTheFrame) {
    GameObject& sun = GameObject::Create("sun");
    // A light shines along its forward axis, and 90 degrees about x turns +z to straight down.
    sun.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    Light& light = sun.AddComponent<Light>();
    light.SetColor(Color::yellow);
    light.SetIntensity(1.5f);
    RenderSettings::SetAmbientLight(Color(0.2f, 0.1f, 0.3f, 1));

    const RenderFrame& f = Render();
    ASSERT_EQ(f.lights.size(), 1u);
    EXPECT_EQ(f.lights[0].direction, Vector3::down);
    EXPECT_EQ(f.lights[0].color, Color::yellow);
    EXPECT_FLOAT_EQ(f.lights[0].intensity, 1.5f);
    EXPECT_EQ(f.ambient, Color(0.2f, 0.1f, 0.3f, 1));
    light.SetEnabled(false);
    EXPECT_TRUE(Render().lights.empty());
}

TEST_F(RenderSystemTest, ParticlesBecomeCameraFacingQuads) {
    GameObject& fx = GameObject::Create("fx");
    fx.transform().SetPosition({1, 1, 0});
    ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
    // Stopping with a clear and setting the emission rate to 0 leaves the three particles from
    // Emit as the only ones.
    ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    // No speed and a long life keep the particles where they spawn while the frame steps. With the
    // shape switched off as well, that is the system's own position.
    ps.main().startSpeed = 0.0f;
    ps.main().startLifetime = 10.0f;
    ps.main().startSize = 0.5f;
    ps.main().startColor = Color::red;
    ps.emission().rateOverTime = 0.0f;
    ps.shape().enabled = false;
    ParticleSystemRenderer& psr = fx.AddComponent<ParticleSystemRenderer>();
    ps.Emit(3);

    const RenderFrame& f = Render();
    ASSERT_EQ(f.billboards.size(), 1u);
    EXPECT_EQ(f.billboards[0].quadCount, 3u);
    EXPECT_EQ(f.billboards[0].firstVertex, 0u);
    EXPECT_EQ(f.billboards[0].blend, BlendMode::AlphaBlend);
    EXPECT_EQ(f.billboards[0].texture, ParticleSystemRenderer::defaultParticleTexture().get());
    // Four vertices for each of the three quads.
    ASSERT_EQ(f.billboardVertices.size(), 12u);
    const Vector3 forward = camera->transform().forward();
    for (std::size_t q = 0; q < 3; ++q) {
        // The corners run round the quad, so 0 and 2 are opposite and their midpoint is the
        // centre, while 1 and 3 are the neighbours of 0 across and upward.
        const BillboardVertex* v = &f.billboardVertices[q * 4];
        const Vector3 centre = (v[0].position + v[2].position) * 0.5f;
        EXPECT_EQ(centre, Vector3(1, 1, 0)) << "local particles ride on the system";
        const Vector3 across = v[1].position - v[0].position;
        const Vector3 upward = v[3].position - v[0].position;
        EXPECT_NEAR(across.magnitude(), 0.5f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(across, forward), 0.0f, 1e-4f) << "faces the camera";
        EXPECT_NEAR(Vector3::Dot(upward, forward), 0.0f, 1e-4f);
        EXPECT_GT(Vector3::Dot(upward, camera->transform().up()), 0.0f);
        EXPECT_EQ(v[0].color, Color32(255, 0, 0, 255));
        EXPECT_EQ(v[2].uv, Vector2(1, 1));
    }
    EXPECT_TRUE(psr.isVisible());
    EXPECT_EQ(drawCalls(), 1) << "one call for the batch";

    ps.Clear();
    EXPECT_TRUE(Render().billboards.empty());
    EXPECT_FALSE(psr.isVisible());
}

TEST_F(RenderSystemTest, BlobShadowLiesUnderTheCharacterAndFadesWithHeight) {
    GameObject& hero = GameObject::Create("hero");
    hero.transform().SetPosition({2, 0, 1});
    BlobShadow& shadow = hero.AddComponent<BlobShadow>();
    shadow.SetRadius(0.75f);
    shadow.SetOpacity(0.6f);
    shadow.SetFadeHeight(2.0f);

    const RenderFrame& f = Render();
    ASSERT_EQ(f.meshes.size(), 1u);
    const MeshDraw& d = f.meshes[0];
    // The model matrix carries the size, so the mesh's bounds are taken to world space first; a
    // radius of 0.75 then gives a width of 1.5.
    const Bounds world = RenderGather::ToWorld(d.model, d.mesh->bounds());
    EXPECT_NEAR(world.center.x, 2.0f, 1e-4f);
    EXPECT_NEAR(world.center.z, 1.0f, 1e-4f);
    EXPECT_NEAR(world.center.y, BlobShadow::kLift, 1e-5f);
    EXPECT_NEAR(world.size().x, 1.5f, 1e-4f);
    EXPECT_EQ(d.surface.blend, BlendMode::AlphaBlend);
    EXPECT_NEAR(d.surface.color.a, 0.6f, 1e-5f);
    EXPECT_EQ(d.surface.color.r, 0.0f);

    hero.transform().SetPosition({2, 1, 1});
    // Opacity falls in a straight line with height: 1 of the 2 units of fade height leaves half of
    // 0.6, which is 0.3. At 2.5 the shadow is past the end of the fade and is not drawn at all.
    EXPECT_NEAR(Render().meshes.at(0).surface.color.a, 0.3f, 1e-5f);
    EXPECT_NEAR(Render().meshes.at(0).model.m13, BlobShadow::kLift, 1e-5f) << "stays on the ground";
    hero.transform().SetPosition({2, 2.5f, 1});
    EXPECT_TRUE(Render().meshes.empty());

    // Sinking through the floor fades it the same way, over its sink depth.
    shadow.SetSinkDepth(0.8f);
    hero.transform().SetPosition({2, -0.2f, 1});
    // Below the floor the sink depth takes the place of the fade height: 0.2 of 0.8 is a quarter,
    // so 0.6 * 0.75 = 0.45 remains.
    EXPECT_NEAR(Render().meshes.at(0).surface.color.a, 0.45f, 1e-5f);
    EXPECT_NEAR(Render().meshes.at(0).model.m13, BlobShadow::kLift, 1e-5f);
    hero.transform().SetPosition({2, -0.8f, 1});
    EXPECT_TRUE(Render().meshes.empty()) << "gone once the body is that far under";
}

TEST_F(RenderSystemTest, SpritesDrawTheirTextureTintedAndFlipped) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    // At 32 pixels per unit the 32 by 32 rect is one unit square. It covers half of the texture's
    // 64 pixel width, hence the uv width of 0.5, and the pivot at the bottom puts the centre at y
    // = 0.5.
    auto sprite = Sprite::Create(tex, Rect(0, 0, 32, 32), {0.5f, 0}, 32);
    ASSERT_NE(sprite, nullptr);
    GameObject& go = GameObject::Create("sprite");
    SpriteRenderer& sr = go.AddComponent<SpriteRenderer>();
    EXPECT_TRUE(Render().meshes.empty()) << "nothing without a sprite";
    sr.SetSprite(sprite);
    sr.SetColor(Color(1, 1, 1, 0.5f));
    sr.SetFlipX(true);

    const RenderFrame& f = Render();
    ASSERT_EQ(f.meshes.size(), 1u);
    EXPECT_EQ(f.meshes[0].surface.texture, tex.get());
    EXPECT_EQ(f.meshes[0].surface.color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(f.meshes[0].surface.blend, BlendMode::AlphaBlend);
    EXPECT_FALSE(f.meshes[0].surface.cullBack) << "a flipped sprite is seen from its back";
    // The flip negates the model's x axis, which reverses the winding on screen; with back faces
    // culled the sprite would vanish.
    EXPECT_EQ(f.meshes[0].model.m00, -1.0f);
    EXPECT_EQ(sr.bounds().size(), Vector3(1, 1, 0));
    EXPECT_EQ(sr.bounds().center, Vector3(0, 0.5f, 0)) << "pivot at the bottom centre";
    EXPECT_EQ(sprite->uvRect().width, 0.5f);

    LogCapture log;
    // The rect would end at x = 40 + 32 = 72, past the texture's width of 64. This call and the
    // one without a texture log one error each.
    EXPECT_EQ(Sprite::Create(tex, Rect(40, 0, 32, 32)), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(log.messages(LogType::Error).size(), 2u);
}

// Notes how many meshes the frame holds when it is called, then adds the least geometry that makes
// a batch: one vertex and a triangle with all three indices on it. Both batches share those
// indices and differ in worldSpace, so their draw calls can be told apart by how they multiply
// with cameras.
class RecordingContributor : public FrameContributor {
public:
    std::size_t meshesSeen = 0;
    int calls = 0;
    void Contribute(RenderFrame& frame) override {
        ++calls;
        meshesSeen = frame.meshes.size();
        // Taken before the indices are added, so the batch starts at its own three even when the
        // frame already holds others.
        const auto first = static_cast<std::uint32_t>(frame.uiIndices.size());
        frame.uiVertices.push_back({});
        frame.uiIndices.insert(frame.uiIndices.end(), {0, 0, 0});
        UIBatch& overlay = frame.uiBatches.emplace_back();
        overlay.firstIndex = first;
        overlay.indexCount = 3;
        // Growing the vector may move its elements, so overlay is not used after this line.
        UIBatch& world = frame.uiBatches.emplace_back(overlay);
        world.worldSpace = true;
    }
};

TEST_F(RenderSystemTest, ContributorsAddToTheFrameAfterTheScene) {
    Place(PrimitiveType::Cube, Vector3::zero, "cube");
    RecordingContributor ui;
    RenderSystem::Get().AddContributor(&ui);
    // Adding the same contributor twice must not register it twice; the count of one call below
    // depends on that.
    RenderSystem::Get().AddContributor(&ui);
    const RenderFrame& f = Render();
    EXPECT_EQ(ui.calls, 1);
    EXPECT_EQ(ui.meshesSeen, 1u) << "the scene is in the frame first";
    EXPECT_EQ(f.uiBatches.size(), 2u);
    EXPECT_EQ(drawCalls(), 3) << "the cube, the world-space batch, the overlay batch";

    MakeCamera({0, 0, -5}, Vector3::zero, "Untagged", "second");
    Render();
    // Two cameras draw the cube and the world-space batch each, which makes 4, and the overlay
    // batch is drawn once for the whole screen.
    EXPECT_EQ(drawCalls(), 5) << "the camera draws the cube and the world-space batch again";

    // The system holds a plain pointer to a local, so it is removed before the test ends. The call
    // count stays at 2, from the two frames rendered while it was registered.
    RenderSystem::Get().RemoveContributor(&ui);
    EXPECT_TRUE(Render().uiBatches.empty());
    EXPECT_EQ(ui.calls, 2);
}

TEST_F(RenderSystemTest, TheBackendGetsTheFrameAndCanBeSwapped) {
    // Counts frames through a pointer to the test's own variable, because the render system owns
    // the backend and destroys it when another is set.
    class Counting : public RenderBackend {
    public:
        int* frames;
        explicit Counting(int* f) : frames(f) {}
        void Draw(const RenderFrame& frame) override {
            ++*frames;
            lastMeshes = frame.meshes.size();
        }
        int drawCalls() const override { return static_cast<int>(lastMeshes); }
        bool drawsPixels() const override { return false; }
        std::size_t lastMeshes = 0;
    };
    int frames = 0;
    Place(PrimitiveType::Cube, Vector3::zero, "cube");
    RenderSystem::Get().SetBackend(std::make_unique<Counting>(&frames));
    rt.Steps(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(RenderSystem::Get().backend().drawCalls(), 1);
    // Passing null puts a null backend in place, so backend() still has an object to return.
    RenderSystem::Get().SetBackend(nullptr);
    EXPECT_NE(dynamic_cast<NullRenderBackend*>(&RenderSystem::Get().backend()), nullptr);
}

}  // namespace
