#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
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
    RenderSystem::Get().SetBackend(std::move(gl));

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -5});
    cameraObject.transform().LookAt(Vector3::zero);
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color::blue);
    CreatePrimitive(PrimitiveType::Cube);

    rt.Step();
    std::vector<Color32> pixels;
    ASSERT_TRUE(Screenshot::ReadPixels(W(), H(), pixels));
    window().SwapBuffers();
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * W() + x)]; };
    EXPECT_EQ(RenderSystem::Get().backend().drawCalls(), 1);
    EXPECT_TRUE(glt::Near(at(5, 5), {0, 0, 255, 255}));
    const Color32 centre = at(W() / 2, H() / 2);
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
    label.SetText("<sprite=coin><sprite=gem>");

    rt.Step();
    std::vector<Color32> pixels;
    ASSERT_TRUE(Screenshot::ReadPixels(W(), H(), pixels));
    window().SwapBuffers();
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * W() + x)]; };
    const int side = static_cast<int>(60 * (label.font()->ascent() + label.font()->descent()));
    const int cx = W() / 2, cy = H() / 2;
    EXPECT_TRUE(glt::Near(at(cx - side / 2, cy), {255, 0, 0, 255})) << at(cx - side / 2, cy);
    EXPECT_TRUE(glt::Near(at(cx + side / 2, cy), {0, 255, 0, 255})) << at(cx + side / 2, cy);
    EXPECT_TRUE(glt::Near(at(cx + side * 2, cy), {0, 0, 255, 255})) << "nothing beyond";
}

}  // namespace
