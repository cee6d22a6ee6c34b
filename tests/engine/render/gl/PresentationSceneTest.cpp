/*
 * Runs the engine from scene objects to a PNG on disk and judges the picture by its pixels. The
 * runtime steps a scene with a camera, a sun, a red cube and a HUD while a screenshot request is
 * pending. The file is then decoded and checked for the panel, the label, the background and the
 * cube. Text and lighting are checked by counts and limits, since their exact pixels depend on the
 * font and the shading.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GlTestSupport.h"

using namespace engine;

namespace {

class PresentationScene : public glt::GlTest {};

// The whole path a player sees: a lit scene, a HUD canvas scaled from a 720x1280 layout with a
// panel and a label, drawn by the GL backend and written as a PNG at the end of the frame.
TEST_F(PresentationScene, LitSceneWithHudAndTextReachesTheScreenshot) {
    quill::test::TempDir dir;
    Runtime rt;
    rt.AddSystem<Platform>();
    RenderSystem::Get().SetBackend(GlesRenderBackend::Create());

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 3, -6});
    // Aiming at the origin puts the cube in the middle of the image, where it is sampled at the
    // end.
    cameraObject.transform().LookAt(Vector3::zero);
    cameraObject.AddComponent<Camera>().SetBackgroundColor({0.1f, 0.1f, 0.15f, 1});
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    GameObject& cube = CreatePrimitive(PrimitiveType::Cube);
    cube.transform().SetEulerAngles({0, 30, 0});
    // A copy, so that colouring this cube red leaves the material it shared untouched.
    auto red = std::make_shared<Material>(*cube.GetComponent<MeshRenderer>()->sharedMaterial());
    red->SetColor(Color::red);
    cube.GetComponent<MeshRenderer>()->SetSharedMaterial(red);

    // A panel across the top tenth of the layout with a white label in it.
    GameObject& hud = GameObject::Create("HUD");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Canvas>();
    auto& scaler = hud.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({720, 1280});
    GameObject& panelObject = GameObject::Create("Panel", &hud.transform());
    auto& panelRect = panelObject.AddComponent<RectTransform>();
    // Anchors from 0.9 to 1 with a size delta of 0 make the panel exactly the top tenth of its
    // parent, 128 of the layout's 1280 units.
    panelRect.SetAnchorMin({0, 0.9f});
    panelRect.SetAnchorMax({1, 1});
    panelRect.SetSizeDelta({0, 0});
    panelObject.AddComponent<Image>().SetColor({0, 0.5f, 0, 1});
    GameObject& labelObject = GameObject::Create("Label", &panelObject.transform());
    auto& labelRect = labelObject.AddComponent<RectTransform>();
    labelRect.SetAnchorMin({0, 0});
    labelRect.SetAnchorMax({1, 1});
    labelRect.SetSizeDelta({0, 0});
    auto& label = labelObject.AddComponent<Text>();
    label.SetText("WAVE 3   GOLD 120");
    label.SetFontSize(64);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color::white);

    const std::string path = (dir / "frame.png").string();
    Screenshot::RequestAfterFrame(2, path);
    // The request needs two frames and the loop allows three, so a capture that never comes ends
    // in a failed assert and not in an endless loop.
    for (int i = 0; i < 3 && Screenshot::status() == ScreenshotStatus::Pending; ++i) {
        rt.Step();
        window().SwapBuffers();
    }
    ASSERT_EQ(Screenshot::status(), ScreenshotStatus::Written);

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, which the lookup below relies on.
    // The image is freed by stb's own function when the test leaves.
    std::unique_ptr<unsigned char, void (*)(void*)> image(
        stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
    ASSERT_NE(image, nullptr) << stbi_failure_reason();
    ASSERT_EQ(w, W());
    ASSERT_EQ(h, H());
    // PNG rows go top to bottom.
    const auto at = [&](int x, int yFromTop) {
        const unsigned char* p = image.get() + (static_cast<std::size_t>(yFromTop) * w + x) * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    };

    int panel = 0, text = 0;
    // Stops two rows short of the panel's lower edge, so rounding there cannot bring in background
    // rows.
    for (int y = 0; y < h / 10 - 2; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color32 c = at(x, y);
            if (glt::Near(c, {0, 128, 0, 255}, 6)) ++panel;
            if (c.r > 200 && c.g > 200 && c.b > 200) ++text;
        }
    }
    // At 720x1280 the band is 720 * 126 = 90720 pixels: the panel needs over 45360 of them, and
    // the text between 907 and 22680. The upper limit catches a label drawn as solid blocks.
    const int band = w * (h / 10 - 2);
    EXPECT_GT(panel, band / 2) << "the panel fills the top band";
    EXPECT_GT(text, band / 100) << "the label's glyphs are drawn in the panel";
    EXPECT_LT(text, band / 4);

    // The camera's 0.1 and 0.15 become 26 and 38.
    const Color32 background = at(5, h - 5);
    EXPECT_TRUE(glt::Near(background, {26, 26, 38, 255}, 3)) << background;
    const Color32 centre = at(w / 2, h / 2);
    EXPECT_GT(centre.r, 60) << "the lit red cube sits in the middle: " << centre;
    EXPECT_LT(centre.g, 40) << centre;
}

}  // namespace
