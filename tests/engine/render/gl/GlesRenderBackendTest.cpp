/*
 * Draws hand-built frames through the GLES backend and compares pixels read back from the screen
 * with colours worked out by hand. A test fills a RenderFrame with cameras, lights, meshes,
 * billboards or UI batches, calls Draw, then samples points, often found by projecting a world
 * position through the frame's camera. Parameterised suites cover shading, blending, built-in
 * solids and UI texture modes. Other tests watch the backend's counters for draw calls, uploads
 * and cached copies. Frames hold raw pointers to meshes and textures, so those must outlive the
 * draw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "tests/support/GlTestSupport.h"

using namespace engine;
using glt::GlTest;

namespace {

// 0.1 * 255 is 25.5, which rounds to 26 in an 8-bit channel.
const Color32 kBackground{26, 26, 26, 255};  // the test camera's clear colour, 0.1

class GlesRenderBackendTest : public GlTest {};

TEST_F(GlesRenderBackendTest, DrawsLitCubeBillboardAndOverlayWhereTheyBelong) {
    const auto cube = glt::MakeCube();
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    f.lights.push_back({{0, 0, 1}, Color::white, 1});  // shining from the camera onto the cube
    MeshDraw cubeDraw;
    // The draw refers to the mesh without owning it; the local cube keeps it alive until the frame
    // is drawn.
    cubeDraw.mesh = cube.get();
    cubeDraw.model = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 30, 0), Vector3::one);
    cubeDraw.surface.color = Color::red;
    f.meshes.push_back(cubeDraw);

    const Vector3 billboardCentre{1.5f, 2, 0};
    const Color32 blue{0, 0, 255, 255};
    for (const Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
        // Four corners make one quad, 0.6 units across, centred up and to the right so that it
        // stays clear of the cube.
        f.billboardVertices.push_back(
            {billboardCentre + Vector3(corner.x, corner.y, 0) * 0.3f, {0, 0}, blue});
    }
    f.billboards.push_back({nullptr, BlendMode::AlphaBlend, 0, 1, 1});

    const Color32 green{0, 255, 0, 255};
    glt::AddUIRect(f, {20, 20, 100, 100}, green);

    Draw(f);
    // One call each for the cube, the billboard batch and the overlay batch.
    EXPECT_EQ(backend().drawCalls(), 3);
    // The overlay rect runs from 20 to 120 on both axes, so (70, 70) is its middle.
    EXPECT_TRUE(glt::Near(At(70, 70), green));
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], billboardCentre)), blue));
    const Vector2 cubeCentre = glt::ToScreen(f.cameras[0], {0, 0, 0});
    const Color32 lit = At(cubeCentre);
    // The face seen here is turned 30 degrees from the light and still gets about cos 30 = 0.87 of
    // it, or 221 of 255 before any ambient. The limit of 150 leaves room below that, while the low
    // green shows that the surface colour was applied.
    EXPECT_GT(lit.r, 150) << lit;
    EXPECT_LT(lit.g, 20) << lit;
    EXPECT_TRUE(glt::Near(At(5, H() - 5), kBackground));

    std::set<std::tuple<int, int, int>> colours;
    for (const Color32& c : pixels())
        colours.insert({c.r, c.g, c.b});
    // Background, green, blue and at least one shade of red make four.
    EXPECT_GE(colours.size(), 4u);
}

TEST_F(GlesRenderBackendTest, CubeFacesTurnedFromTheLightAreDarker) {
    const auto cube = glt::MakeCube();
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    f.ambient = f.groundAmbient = {0.2f, 0.2f, 0.2f, 1};
    // From the left and ahead.
    f.lights.push_back({Vector3(1, 0, 1).normalized(), Color::white, 0.8f});
    MeshDraw d;
    d.mesh = cube.get();
    d.model = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 45, 0), Vector3::one * 1.5f);
    f.meshes.push_back(d);
    Draw(f);
    const CameraView& c = f.cameras[0];
    // Turned 45 degrees about y, the cube shows two faces: the left one faces the light.
    const Color32 left = At(glt::ToScreen(c, {-0.3f, 0, -0.4f}));
    const Color32 right = At(glt::ToScreen(c, {0.3f, 0, -0.4f}));
    // The gap of 30 is far below the expected difference of about 200, so the check is about which
    // face is lighter and not about exact shades. The second check shows that the dark face was
    // drawn at all, since 51 is still above the background's 26.
    EXPECT_GT(left.r, right.r + 30) << left << " vs " << right;
    EXPECT_GT(right.r, kBackground.r) << right;
}

// Takes the primitive type as its parameter, so one test body runs for the five solids listed
// below.
class BuiltInSolids : public GlTest, public ::testing::WithParamInterface<PrimitiveType> {};

// Built-in meshes wind their faces the way the backend culls: the camera sees their lit front.
TEST_P(BuiltInSolids, ShowTheirLitOutsideWithBackFacesCulled) {
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    f.ambient = f.groundAmbient = {0.2f, 0.2f, 0.2f, 1};
    f.lights.push_back({{0, 0, 1}, Color::white, 0.8f});
    MeshDraw d;
    d.mesh = Primitives::Get(GetParam()).get();
    d.model = Matrix4x4::Scale(Vector3::one * 1.5f);
    f.meshes.push_back(d);
    Draw(f);
    // A face towards the camera gets 0.2 + 0.8 = 1, close to 255. With the winding reversed the
    // front would be culled, leaving either the background at 26 or an inner face lit by ambient
    // at about 51, both well under 200.
    EXPECT_GT(At(glt::ToScreen(f.cameras[0], {0, 0, 0})).r, 200);
}

INSTANTIATE_TEST_SUITE_P(Primitives, BuiltInSolids,
                         ::testing::Values(PrimitiveType::Cube, PrimitiveType::Sphere,
                                           PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                           PrimitiveType::Quad));

// One row of the shading table: a change to the default quad set up in the test body, and the
// colour that must result from it.
struct ShadingCase {
    const char* name;
    // Gets both the frame and the draw, since some cases add lights and others change the surface.
    std::function<void(RenderFrame&, MeshDraw&)> configure;
    Color32 expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const ShadingCase& c, std::ostream* os) { *os << c.name; }
};

class SurfaceShading : public GlTest, public ::testing::WithParamInterface<ShadingCase> {};

TEST_P(SurfaceShading, QuadFacingTheCameraShowsTheExpectedColour) {
    const auto quad = glt::MakeQuad();
    // Blue vertex colours are present but switched off by default. If the backend applied them
    // anyway, the green expected in most cases would turn black.
    quad->SetColors({Color::blue, Color::blue, Color::blue, Color::blue});
    Texture2D redGreen(2, 1);
    redGreen.SetFilterMode(FilterMode::Point);
    redGreen.SetPixel(0, 0, {255, 0, 0, 255});
    redGreen.SetPixel(1, 0, {0, 255, 0, 255});
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    f.ambient = f.groundAmbient = {0.2f, 0.2f, 0.2f, 1};
    MeshDraw d;
    d.mesh = quad.get();
    d.model = Matrix4x4::Scale({3, 3, 1});
    d.surface.vertexColors = false;
    d.surface.texture = &redGreen;
    // The first two numbers scale the uv and the last two shift it. With a scale of 0 the whole
    // quad reads u = 0.75, which is the green texel of the two.
    d.surface.textureST = {0, 0, 0.75f, 0.5f};  // every uv reads the right-hand texel
    d.surface.color = Color::white;
    // Runs after the defaults, so a case can override them, and before the push_back, which copies
    // the draw into the frame.
    GetParam().configure(f, d);
    f.meshes.push_back(d);
    Draw(f);
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], {0.2f, 0.1f, 0})), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceShading,
    ::testing::Values(ShadingCase{"LambertFacingTheLight",
                                  [](RenderFrame& f, MeshDraw&) {
                                      // Ambient 0.2 plus a head-on light of 0.5 gives 0.7, and 0.7
                                      // * 255 = 178.5 rounds to 179 in the green channel.
                                      f.lights.push_back({{0, 0, 1}, Color::white, 0.5f});
                                  },
                                  {0, 179, 0, 255}},
                      ShadingCase{"LightFromBehindLeavesAmbient",
                                  [](RenderFrame& f, MeshDraw&) {
                                      // The light travels towards the camera and strikes the
                                      // quad's back. Its share must stop at zero and not go
                                      // negative, which leaves 0.2 * 255 = 51.
                                      f.lights.push_back({{0, 0, -1}, Color::white, 0.5f});
                                  },
                                  {0, 51, 0, 255}},
                      ShadingCase{"LightsAddUp",
                                  [](RenderFrame& f, MeshDraw&) {
                                      // Two lights of 0.25 must match the single light of 0.5
                                      // above: 0.2 + 0.25 + 0.25 = 0.7, again 179.
                                      f.lights.push_back({{0, 0, 1}, Color::white, 0.25f});
                                      f.lights.push_back({{0, 0, 1}, {1, 1, 1, 1}, 0.25f});
                                  },
                                  {0, 179, 0, 255}},
                      ShadingCase{"EmissionAddsAfterLighting",
                                  [](RenderFrame&, MeshDraw& d) {
                                      // With no lights, green stays at the ambient 51. Red has
                                      // nothing from the texture, so its 128 comes from the
                                      // emission alone and shows that emission is added, not
                                      // multiplied by the texture.
                                      d.surface.emission = {0.5f, 0, 0, 1};
                                  },
                                  {128, 51, 0, 255}},
                      ShadingCase{"UnlitIgnoresLights",
                                  [](RenderFrame& f, MeshDraw& d) {
                                      // This light would add nothing to a lit quad, leaving green
                                      // at 0.2 * 0.5 = 0.1, or 26. Unlit skips the ambient as
                                      // well, so the full 0.5 remains and gives 128.
                                      f.lights.push_back({{0, 0, -1}, Color::white, 1});
                                      d.surface.lit = false;
                                      d.surface.color = {0.5f, 0.5f, 0.5f, 1};
                                  },
                                  {0, 128, 0, 255}},
                      ShadingCase{"VertexColoursMultiplyWhenAsked",
                                  [](RenderFrame&, MeshDraw& d) {
                                      // Without texture or lighting the result is the white
                                      // surface colour times the vertex blue.
                                      d.surface.lit = false;
                                      d.surface.texture = nullptr;
                                      d.surface.vertexColors = true;
                                  },
                                  {0, 0, 255, 255}},
                      ShadingCase{"NoTextureIsWhite",
                                  [](RenderFrame&, MeshDraw& d) {
                                      // A missing texture has to count as white, so the surface
                                      // colour comes through unchanged: 1, 0.5 and 0 become 255,
                                      // 128 and 0. Counting it as black would blank the quad.
                                      d.surface.lit = false;
                                      d.surface.texture = nullptr;
                                      d.surface.color = {1, 0.5f, 0, 1};
                                  },
                                  {255, 128, 0, 255}}),
    [](const auto& param) { return std::string(param.param.name); });

struct BlendCase {
    BlendMode blend;
    Color32 expected;  // (0.25, 0, 0, 0.5) drawn over (0.5, 0, 0.5)
    friend void PrintTo(const BlendCase& c, std::ostream* os) {
        *os << "blend " << static_cast<int>(c.blend);
    }
};

class Blending : public GlTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blending, CombinesWithTheBackgroundPerMode) {
    const auto quad = glt::MakeQuad();
    RenderFrame f = MakeFrame();
    // The clear colour is the destination of the blend, with red and blue both at 0.5.
    f.cameras.push_back(glt::MakeCamera(screen(), {0, 0, -5}, {0.5f, 0, 0.5f, 1}));
    f.meshes.push_back(
        glt::Unlit(*quad, Matrix4x4::Scale({3, 3, 1}), {0.25f, 0, 0, 0.5f}, GetParam().blend));
    Draw(f);
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], {0, 0, 0})), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Modes, Blending,
                         ::testing::Values(BlendCase{BlendMode::Opaque, {64, 0, 0, 255}},
                                           BlendCase{BlendMode::AlphaBlend, {96, 0, 64, 255}},
                                           BlendCase{BlendMode::Additive, {159, 0, 128, 255}}));

TEST_F(GlesRenderBackendTest, TransparentDrawsGoBackToFrontWhateverTheirOrderInTheFrame) {
    const auto quad = glt::MakeQuad();
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen(), {0, 0, -5}, Color::black));
    const Matrix4x4 near = Matrix4x4::TRS({0, 0, -1}, Quaternion::identity, {3, 3, 1});
    const Matrix4x4 far = Matrix4x4::TRS({0, 0, 1}, Quaternion::identity, {3, 3, 1});
    // The near quad goes in first on purpose. Drawn in frame order, blue would land on top and the
    // pixel would be (64, 0, 128), the reverse of what is expected.
    f.meshes.push_back(glt::Unlit(*quad, near, {1, 0, 0, 0.5f}, BlendMode::AlphaBlend));
    f.meshes.push_back(glt::Unlit(*quad, far, {0, 0, 1, 0.5f}, BlendMode::AlphaBlend));
    Draw(f);
    // Far blue first, then near red over it: red 0.5, blue 0.25.
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], {0, 0, 0})), {128, 0, 64, 255}));
}

TEST_F(GlesRenderBackendTest, NearerOpaqueMeshHidesFartherOneInEitherOrder) {
    const auto quad = glt::MakeQuad();
    for (bool nearFirst : {true, false}) {
        RenderFrame f = MakeFrame();
        f.cameras.push_back(glt::MakeCamera(screen()));
        const MeshDraw near = glt::Unlit(
            *quad, Matrix4x4::TRS({0, 0, -1}, Quaternion::identity, {3, 3, 1}), Color::red);
        // Twice the size of the near quad, so both cover the sampled centre and depth alone
        // decides which one shows.
        const MeshDraw far = glt::Unlit(
            *quad, Matrix4x4::TRS({0, 0, 1}, Quaternion::identity, {6, 6, 1}), Color::blue);
        f.meshes.push_back(nearFirst ? near : far);
        f.meshes.push_back(nearFirst ? far : near);
        Draw(f);
        EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], {0, 0, 0})), {255, 0, 0, 255}))
            << "near first: " << nearFirst;
    }
}

TEST_F(GlesRenderBackendTest, MirroredModelIsNotCulledAway) {
    const auto quad = glt::MakeQuad();
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    // A negative scale on one axis reverses the winding on screen. Unless the backend allows for
    // that, the quad's front counts as its back and is culled.
    f.meshes.push_back(glt::Unlit(*quad, Matrix4x4::Scale({-3, 3, 1}), Color::green));
    Draw(f);
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], {0, 0, 0})), {0, 255, 0, 255}));
}

TEST_F(GlesRenderBackendTest, BackFacesAreCulledUnlessTheSurfaceAsksOtherwise) {
    const auto quad = glt::MakeQuad();
    for (bool cullBack : {true, false}) {
        RenderFrame f = MakeFrame();
        f.cameras.push_back(glt::MakeCamera(screen()));
        // Turned half round, the quad shows the camera its back.
        MeshDraw d =
            glt::Unlit(*quad, Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 180, 0), {3, 3, 1}),
                       Color::green);
        // With culling on nothing is left but the background; with it off the same quad shows its
        // green back.
        d.surface.cullBack = cullBack;
        f.meshes.push_back(d);
        Draw(f);
        const Color32 expected = cullBack ? kBackground : Color32{0, 255, 0, 255};
        EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], {0, 0, 0})), expected))
            << "cullBack: " << cullBack;
    }
}

TEST_F(GlesRenderBackendTest, EachCameraClearsAndDrawsOnlyItsOwnRectAndLayers) {
    const auto quad = glt::MakeQuad();
    const float half = static_cast<float>(W()) / 2;
    RenderFrame f = MakeFrame();
    f.cameras.push_back(
        glt::MakeCamera({0, 0, half, static_cast<float>(H())}, {0, 0, -5}, Color::red));
    // The quad is on layer 3, mask 8, and 8 & 1 is 0, so the left camera skips it. The right
    // camera keeps its default mask and draws it.
    f.cameras.back().cullingMask = 1;
    f.cameras.push_back(
        glt::MakeCamera({half, 0, half, static_cast<float>(H())}, {0, 0, -5}, Color::blue));
    MeshDraw d = glt::Unlit(*quad, Matrix4x4::Scale({0.5f, 0.5f, 1}), Color::white);
    d.layerMask = 1u << 3;
    f.meshes.push_back(d);
    Draw(f);
    const int y = H() / 2;
    // Sampled at the middle and near the outer edge of each half. The quad is small enough to miss
    // the right edge, so that pixel shows the right camera's own clear colour; the left half
    // staying red shows that the second clear kept to its rect.
    EXPECT_TRUE(glt::Near(At(W() / 4, y), {255, 0, 0, 255}));
    EXPECT_TRUE(glt::Near(At(10, y), {255, 0, 0, 255}));
    EXPECT_TRUE(glt::Near(At(3 * W() / 4, y), {255, 255, 255, 255}));
    EXPECT_TRUE(glt::Near(At(W() - 10, y), {0, 0, 255, 255}));
    // The skipped quad must not cost a call for the left camera.
    EXPECT_EQ(backend().drawCalls(), 1);
}

TEST_F(GlesRenderBackendTest, OverlayBatchIsClippedToItsRect) {
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    // The reference is to the batch inside the frame, so setting the clip here changes what Draw
    // sees.
    UIBatch& batch = glt::AddUIRect(f, {0, 0, 200, 200}, {0, 255, 0, 255});
    batch.clip = true;
    batch.clipRect = {0, 0, 100, 200};
    Draw(f);
    EXPECT_TRUE(glt::Near(At(50, 100), {0, 255, 0, 255}));
    // x = 150 is inside the 200 wide rect but past the clip's edge at 100, so the background must
    // still show there.
    EXPECT_TRUE(glt::Near(At(150, 100), kBackground));
}

TEST_F(GlesRenderBackendTest, OverlayDrawsOverEveryCameraAndInBatchOrder) {
    const auto quad = glt::MakeQuad();
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    f.meshes.push_back(glt::Unlit(
        *quad, Matrix4x4::TRS({0, 0, -4.8f}, Quaternion::identity, {5, 5, 1}), Color::blue));
    const Vector2 centre = glt::ToScreen(f.cameras[0], {0, 0, 0});
    // The two rects overlap from the centre to 50 pixels right of it. The sample at +25 lies in
    // both, so the later green must win, while the one at -25 lies in the red rect alone. The blue
    // quad close to the camera would hide both if the overlay were depth tested.
    glt::AddUIRect(f, {centre.x - 50, centre.y - 50, 100, 100}, {255, 0, 0, 255});
    glt::AddUIRect(f, {centre.x, centre.y - 50, 100, 100}, {0, 255, 0, 255});
    Draw(f);
    EXPECT_TRUE(glt::Near(At(static_cast<int>(centre.x) - 25, static_cast<int>(centre.y)),
                          {255, 0, 0, 255}));
    EXPECT_TRUE(glt::Near(At(static_cast<int>(centre.x) + 25, static_cast<int>(centre.y)),
                          {0, 255, 0, 255}));
}

TEST_F(GlesRenderBackendTest, WorldSpaceUIIsHiddenBehindNearerSceneGeometry) {
    const auto quad = glt::MakeQuad();
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    // A world-space panel at z = 1, half covered by an opaque quad at z = 0.
    f.meshes.push_back(glt::Unlit(
        *quad, Matrix4x4::TRS({-1, 0, 0}, Quaternion::identity, {2, 4, 1}), Color::blue));
    // Indices count from the start of the frame's shared vertex array, so they have to be shifted
    // by the vertices already in it.
    const auto base = static_cast<std::uint32_t>(f.uiVertices.size());
    const Color32 green{0, 255, 0, 255};
    for (const Vector3 p :
         {Vector3{-1.5f, -1, 1}, Vector3{1.5f, -1, 1}, Vector3{1.5f, 1, 1}, Vector3{-1.5f, 1, 1}})
        f.uiVertices.push_back({p, green, {0, 0}});
    // Two triangles that share the diagonal from the first corner to the third.
    f.uiIndices.insert(f.uiIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    UIBatch batch;
    batch.indexCount = 6;
    batch.worldSpace = true;
    f.uiBatches.push_back(batch);
    Draw(f);
    // The blue quad spans x from -2 to 0, in front of the panel's left half. Both samples are
    // points on the panel itself: the left one is hidden by the quad and the right one is not.
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], {-1, 0, 1})), {0, 0, 255, 255}));
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], {1, 0, 1})), green));
}

// The same two texels read in two ways, with the colour expected over each.
struct DistanceFieldCase {
    bool distanceField;
    Color32 left;   // over texel alpha 0.3
    Color32 right;  // over texel alpha 0.7
    friend void PrintTo(const DistanceFieldCase& c, std::ostream* os) {
        *os << (c.distanceField ? "distance field" : "coverage");
    }
};

class UITextureModes : public GlTest, public ::testing::WithParamInterface<DistanceFieldCase> {};

TEST_P(UITextureModes, AlphaIsCoverageOrDistanceToTheEdge) {
    // Alphas of 77 and 178 are about 0.3 and 0.7. Point filtering keeps them from mixing, and on a
    // 200 pixel wide rect each texel covers 100 pixels, so the samples at 50 and 150 sit in the
    // middle of one each.
    Texture2D glyph(2, 1);
    glyph.SetFilterMode(FilterMode::Point);
    glyph.SetPixel(0, 0, {255, 255, 255, 77});
    glyph.SetPixel(1, 0, {255, 255, 255, 178});
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen(), {0, 0, -5}, Color::black));
    glt::AddUIRect(f, {0, 0, 200, 100}, {255, 255, 255, 255}, &glyph).distanceField =
        GetParam().distanceField;
    Draw(f);
    EXPECT_TRUE(glt::Near(At(50, 50), GetParam().left));
    EXPECT_TRUE(glt::Near(At(150, 50), GetParam().right));
}

// As coverage, white over black shows the alpha itself, 77 or 178. As a distance field, alpha
// tells which side of the glyph's edge a pixel is on, so 0.3 falls outside and gives nothing while
// 0.7 falls inside and gives full white.
INSTANTIATE_TEST_SUITE_P(
    Modes, UITextureModes,
    ::testing::Values(DistanceFieldCase{false, {77, 77, 77, 255}, {178, 178, 178, 255}},
                      DistanceFieldCase{true, {0, 0, 0, 255}, {255, 255, 255, 255}}));

TEST_F(GlesRenderBackendTest, TextureIsUploadedAgainOnlyWhenItsVersionMoves) {
    Texture2D texture(1, 1, {255, 0, 0, 255});
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    glt::AddUIRect(f, {0, 0, 100, 100}, {255, 255, 255, 255}, &texture);
    Draw(f);
    EXPECT_TRUE(glt::Near(At(50, 50), {255, 0, 0, 255}));
    // Taken after the first draw as a baseline, so the checks below count just the uploads that
    // follow.
    const int uploads = backend().textureUploads();
    Draw(f);
    EXPECT_EQ(backend().textureUploads(), uploads);

    // Changes the texture in place. The frame still points to it, so the next Draw has to notice
    // the change by itself.
    texture.SetPixel(0, 0, {0, 255, 0, 255});
    Draw(f);
    EXPECT_TRUE(glt::Near(At(50, 50), {0, 255, 0, 255}));
    EXPECT_EQ(backend().textureUploads(), uploads + 1);
    // The new upload must replace the old copy and not sit beside it.
    EXPECT_EQ(backend().cachedTextureCount(), 1);
}

TEST_F(GlesRenderBackendTest, MeshIsUploadedAgainWhenItChanges) {
    const auto quad = glt::MakeQuad();
    quad->SetColors({Color::red, Color::red, Color::red, Color::red});
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    f.meshes.push_back(glt::Unlit(*quad, Matrix4x4::Scale({3, 3, 1}), Color::white));
    const Vector2 centre = glt::ToScreen(f.cameras[0], {0, 0, 0});
    Draw(f);
    EXPECT_TRUE(glt::Near(At(centre), {255, 0, 0, 255}));
    Draw(f);
    // Still one after two draws, so the second reused the copy on the GPU.
    EXPECT_EQ(backend().meshUploads(), 1);

    // The frame is left alone and still points to this mesh; new colours are enough to require a
    // second upload.
    quad->SetColors({Color::green, Color::green, Color::green, Color::green});
    Draw(f);
    EXPECT_TRUE(glt::Near(At(centre), {0, 255, 0, 255}));
    EXPECT_EQ(backend().meshUploads(), 2);
}

TEST_F(GlesRenderBackendTest, CachedCopiesOfMeshesNoLongerDrawnAreDropped) {
    auto quad = glt::MakeQuad();
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    f.meshes.push_back(glt::Unlit(*quad, Matrix4x4::identity, Color::white));
    backend().Draw(f);
    EXPECT_EQ(backend().cachedMeshCount(), 1);
    // The frame's draws point to the quad, so they are cleared before it is destroyed. The backend
    // is left with a cached copy whose mesh is gone.
    f.meshes.clear();
    quad.reset();
    // Runs 61 frames past the limit, so the test does not depend on the exact frame in which the
    // copy is dropped.
    for (std::uint64_t i = 0; i <= GlesRenderBackend::kEvictAfterFrames + 60; ++i)
        backend().Draw(f);
    EXPECT_EQ(backend().cachedMeshCount(), 0);
}

TEST_F(GlesRenderBackendTest, BillboardBatchesDrawOnlyTheirOwnQuads) {
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen(), {0, 0, -5}, Color::black));
    // The centres are 1 apart and the quads 0.6 wide, so no quad reaches a neighbour's sample
    // point.
    const Vector3 centres[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    for (const Vector3& c : centres) {
        for (const Vector2 corner :
             {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}})
            f.billboardVertices.push_back(
                {c + Vector3(corner.x, corner.y, 0) * 0.3f, {0, 0}, {255, 255, 0, 255}});
    }
    // Only the second and third quads, additively.
    f.billboards.push_back({nullptr, BlendMode::Additive, 4, 2, 1});
    Draw(f);
    // The batch starts at vertex 4, just past the first quad's four corners, and covers two quads.
    // The first one must therefore stay black.
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], centres[0])), {0, 0, 0, 255}));
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], centres[1])), {255, 255, 0, 255}));
    EXPECT_TRUE(glt::Near(At(glt::ToScreen(f.cameras[0], centres[2])), {255, 255, 0, 255}));
    EXPECT_EQ(backend().drawCalls(), 1);
}

}  // namespace
