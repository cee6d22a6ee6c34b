/*
 * Renders scenes built from game objects through the RenderSystem with the GL backend behind it,
 * and checks pixels from the finished frame. The tests share one order: create the runtime, add
 * the platform, install the backend, build the scene, step, read the pixels, then swap. They cover
 * a plain cube, sprites inside a styled label, and changes made to a renderer between frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextEnums.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"
#include "tests/support/GlTestSupport.h"

using namespace engine;
using glt::GlTest;

namespace {

class RenderSystemOnGl : public GlTest {};

// The way the app runs: platform first, then the scene's frame drawn by the GL backend.
TEST_F(RenderSystemOnGl, SceneGatheredByTheRenderSystemReachesTheScreen) {
    Runtime rt;
    rt.AddSystem<Platform>();
    auto gl = GlesRenderBackend::Create();
    ASSERT_NE(gl, nullptr);
    // Ownership moves to the RenderSystem and gl is null from here on, so the draw call count
    // below is asked of the system's backend.
    RenderSystem::Get().SetBackend(std::move(gl));

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -5});
    cameraObject.transform().LookAt(Vector3::zero);
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color::blue);
    CreatePrimitive(PrimitiveType::Cube);

    rt.Step();
    std::vector<Color32> pixels;
    // Has to come before the swap, after which the back buffer's contents can no longer be relied
    // on.
    ASSERT_TRUE(Screenshot::ReadPixels(W(), H(), pixels));
    window().SwapBuffers();
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * W() + x)]; };
    EXPECT_EQ(RenderSystem::Get().backend().drawCalls(), 1);
    EXPECT_TRUE(glt::Near(at(5, 5), {0, 0, 255, 255}));
    const Color32 centre = at(W() / 2, H() / 2);
    // No light or colour was chosen for the cube, so the test asks just that something other than
    // the background covers the centre.
    EXPECT_FALSE(glt::Near(centre, {0, 0, 255, 255})) << centre;
}

TEST_F(RenderSystemOnGl, ALabelsInlinePictureReachesTheScreenFromItsAtlas) {
    Runtime rt;
    rt.AddSystem<Platform>();
    auto gl = GlesRenderBackend::Create();
    ASSERT_NE(gl, nullptr);
    RenderSystem::Get().SetBackend(std::move(gl));

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color::blue);
    // A red coin beside a green gem, so that the right part of the atlas must be drawn.
    auto texture = std::make_shared<Texture2D>(32, 16, Color32{255, 0, 0, 255});
    // Green fills columns 16 to 31, the same part that the gem's rect names.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            texture->SetPixel(x, y, {0, 255, 0, 255});
    auto atlas = std::make_shared<SpriteAtlas>(texture, "icons");
    atlas->Add("coin", Rect(0, 0, 16, 16));
    atlas->Add("gem", Rect(16, 0, 16, 16));
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    StyledText& label =
        GameObject::Create("label", &canvasObject.transform()).AddComponent<StyledText>();
    label.rectTransform().SetSizeDelta({600, 200});
    label.SetFontSize(60);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetSpriteAtlas(atlas);
    // The two pictures have nothing between them and the label is centred, so the line where they
    // meet falls on the middle of the screen.
    label.SetText("<sprite=coin><sprite=gem>");

    rt.Step();
    std::vector<Color32> pixels;
    ASSERT_TRUE(Screenshot::ReadPixels(W(), H(), pixels));
    window().SwapBuffers();
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * W() + x)]; };
    // A picture is taken to be a square as high as the font's line. If ascent and descent add up
    // to 1.2, the side is 72 pixels: the pair spans 72 to either side of the centre, the samples
    // at 36 hit the middle of each picture and the one at 144 lies beyond both.
    const int side = static_cast<int>(60 * (label.font()->ascent() + label.font()->descent()));
    const int cx = W() / 2, cy = H() / 2;
    EXPECT_TRUE(glt::Near(at(cx - side / 2, cy), {255, 0, 0, 255})) << at(cx - side / 2, cy);
    EXPECT_TRUE(glt::Near(at(cx + side / 2, cy), {0, 255, 0, 255})) << at(cx + side / 2, cy);
    EXPECT_TRUE(glt::Near(at(cx + side * 2, cy), {0, 0, 255, 255})) << "nothing beyond";
}

// What the effects change on a renderer, drawn: a mesh's 32-bit vertex colours, its material's
// texture offset, and a material swapped in for a moment and given back.
TEST_F(RenderSystemOnGl, VertexColoursTextureOffsetsAndSwappedMaterialsReachTheScreen) {
    Runtime rt;
    rt.AddSystem<Platform>();
    auto gl = GlesRenderBackend::Create();
    ASSERT_NE(gl, nullptr);
    RenderSystem::Get().SetBackend(std::move(gl));

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.transform().SetPosition({0, 0, -1});
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color::blue);
    GameObject& quad = CreatePrimitive(PrimitiveType::Quad);
    quad.transform().SetLocalScale({4, 4, 1});
    // White on the left, yellow on the right; a texture scale of 0 makes every uv read the texel
    // under the offset.
    auto texture = std::make_shared<Texture2D>(2, 1, Color32{255, 255, 255, 255});
    texture->SetPixel(1, 0, {255, 255, 0, 255});
    texture->SetFilterMode(FilterMode::Point);
    MeshRenderer& renderer = *quad.GetComponent<MeshRenderer>();
    // Held here as well, so the material stays alive while another one takes its place on the
    // renderer.
    const std::shared_ptr<Material> own = renderer.material();
    own->SetShader(Shader::Find("Unlit/Texture"));
    own->SetMainTexture(texture);
    own->SetMainTextureScale({0, 0});
    // u = 0.25 falls in the left, white texel; 0.75 further down falls in the right, yellow one.
    own->SetMainTextureOffset({0.25f, 0.5f});

    std::vector<Color32> pixels;
    // Steps a whole frame on each call, so a check sees the edits made since the one before. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    const auto centre = [&] {
        rt.Step();
        EXPECT_TRUE(Screenshot::ReadPixels(W(), H(), pixels));
        window().SwapBuffers();
        return pixels[static_cast<std::size_t>((H() / 2) * W() + W() / 2)];
    };
    EXPECT_TRUE(glt::Near(centre(), {255, 255, 255, 255}));

    Mesh& mesh = *quad.GetComponent<MeshFilter>()->mesh();
    const std::vector<Color32> cyan(static_cast<std::size_t>(mesh.vertexCount()),
                                    Color32{0, 255, 255, 255});
    // Vertex colours multiply the texture, so white under cyan turns cyan. The mesh was already
    // drawn once, so the new colours must also replace its earlier copy on the GPU.
    mesh.SetColors(cyan);
    EXPECT_TRUE(glt::Near(centre(), {0, 255, 255, 255}));

    own->SetMainTextureOffset({0.75f, 0.5f});
    // Yellow (255, 255, 0) times cyan (0, 255, 255) leaves just the green channel.
    EXPECT_TRUE(glt::Near(centre(), {0, 255, 0, 255}));  // yellow under cyan

    auto flash = Material::Create("Unlit/Color");
    flash->SetColor(Color::white);
    // Swaps the material without touching the original, whose texture and offset must survive for
    // the last check.
    renderer.SetSharedMaterial(flash);
    EXPECT_TRUE(glt::Near(centre(), {0, 255, 255, 255}));  // plain white under cyan
    renderer.SetMaterial(own);
    EXPECT_TRUE(renderer.hasOwnMaterial());
    EXPECT_EQ(renderer.material(), own);
    // Green again shows that the original came back with its 0.75 offset intact; a reset offset
    // would read the white texel and give cyan.
    EXPECT_TRUE(glt::Near(centre(), {0, 255, 0, 255}));
}

}  // namespace
