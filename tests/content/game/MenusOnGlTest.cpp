// The menus drawn in a real window: the settings screen over the paused arena and the testers'
// panel, on the portrait phone screen and in landscape. Each frame is written as a PNG (kept in
// QUILL_MENU_SHOTS, a folder, when that is set) and checked where a player would look: the card,
// a switch that is on, the labels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Screenshot.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "engine/ui/Text.h"
#include "src/debug/DebugPanel.h"
#include "src/ui/UI_PauseButton.h"
#include "src/ui/UI_Settings.h"
#include "src/ui/kit/SmartButton.h"
#include "src/ui/kit/SmartToggle.h"
#include "tests/content/game/FightScene.h"
#include "tests/content/game/MenuInput.h"
#include "tests/support/GlTestSupport.h"

namespace fighttest {
namespace {

class MenusOnGl : public glt::GlTest, public FightScene {
protected:
    void TearDown() override {
        Shutdown();
        window().SetSize(720, 1280);
        glt::GlTest::TearDown();
    }

    void BootDrawn() {
        // No platform pump: the window tests share one X screen, and another test's window
        // taking the focus would cancel the touches and keys this test injects. The screen's
        // size is set by hand instead.
        beforeScenes = [](engine::Runtime&) {
            auto gl = engine::GlesRenderBackend::Create();
            ASSERT_NE(gl, nullptr);
            engine::RenderSystem::Get().SetBackend(std::move(gl));
        };
        Boot();
        rt->StepSeconds(2);  // the splash has faded
    }

    // The frame as drawn, saved under `name`.
    std::vector<engine::Color32> Shot(const std::string& name) {
        rt->Steps(3);
        std::vector<engine::Color32> pixels;
        EXPECT_TRUE(engine::Screenshot::ReadPixels(W(), H(), pixels));
        EXPECT_TRUE(engine::Screenshot::WritePng((dir / (name + ".png")).string(), W(), H()));
        if (const char* keep = std::getenv("QUILL_MENU_SHOTS"))
            engine::Screenshot::WritePng(std::string(keep) + "/" + name + ".png", W(), H());
        window().SwapBuffers();
        return pixels;
    }

    // Pixels within the control's rectangle (shrunk by `inset`) that pass `is`.
    int CountIn(const std::vector<engine::Color32>& pixels, const engine::Component& control,
                const std::function<bool(engine::Color32)>& is, int inset = 4) const {
        std::array<Vector3, 4> c;
        static_cast<const engine::RectTransform&>(control.transform()).GetWorldCorners(c);
        int count = 0;
        for (int y = static_cast<int>(c[0].y) + inset; y < static_cast<int>(c[2].y) - inset; ++y)
            for (int x = static_cast<int>(c[0].x) + inset; x < static_cast<int>(c[2].x) - inset;
                 ++x)
                if (x >= 0 && y >= 0 && x < W() && y < H() &&
                    is(pixels[static_cast<std::size_t>(y * W() + x)]))
                    ++count;
        return count;
    }
    // Whether the control lies wholly on the screen.
    bool OnScreen(const engine::Component& control) const {
        std::array<Vector3, 4> c;
        static_cast<const engine::RectTransform&>(control.transform()).GetWorldCorners(c);
        return c[0].x >= 0 && c[0].y >= 0 && c[2].x <= W() && c[2].y <= H();
    }
};

const auto kOrange = [](engine::Color32 c) {
    return c.r > 200 && c.g > 120 && c.g < 190 && c.b < 90;
};
const auto kLight = [](engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };

TEST_F(MenusOnGl, TheSettingsScreenAndTheTestersPanelReadOnAPortraitAndALandscapeScreen) {
    BootDrawn();
    UI_PauseButton& pause = *engine::FindObjectsOfType<UI_PauseButton>().front();
    UI_Settings& settings = *engine::FindObjectsOfType<UI_Settings>().front();
    const std::vector<engine::Color32> hud = Shot("hud");
    EXPECT_GT(CountIn(hud, *pause.button, kLight), 300) << "the pause sign on the HUD";

    Tap(*rt, *pause.button);
    Tap(*rt, *settings.hapticsToggle);  // one switch off, to show both looks
    const std::vector<engine::Color32> portrait = Shot("settings");
    const engine::Transform& soundBox = *settings.soundToggle->transform().Find("Box");
    const engine::Transform& hapticsBox = *settings.hapticsToggle->transform().Find("Box");
    EXPECT_GT(CountIn(portrait, soundBox, kOrange, 10), 1000) << "sound on: its box is checked";
    EXPECT_LT(CountIn(portrait, hapticsBox, kOrange, 10), 50) << "vibration off: empty box";
    EXPECT_GT(CountIn(portrait, *settings.closeButton, kLight, 10), 400) << "RESUME's letters";
    EXPECT_GT(CountIn(portrait, *settings.highFrameRateToggle, kOrange), 3000) << "60 chosen";
    Tap(*rt, *settings.closeButton);

    PressKey(*rt, engine::KeyCode::F1);
    DebugPanel& panel = *engine::FindObjectsOfType<DebugPanel>().front();
    Tap(*rt, *panel.powerUpToggles[0]);
    const std::vector<engine::Color32> debug = Shot("debug-panel");
    EXPECT_GT(CountIn(debug, *panel.powerUpToggles[0], kOrange), 8000) << "lightning on";
    EXPECT_LT(CountIn(debug, *panel.powerUpToggles[1], kOrange), 100) << "berserker off";
    EXPECT_GT(CountIn(debug, *panel.buildText, kLight), 1500) << "the build's details";
    EXPECT_NE(panel.buildText->text().find("build type:"), std::string::npos);
    Tap(*rt, *panel.clearButton);
    Shot("debug-confirm");
    Tap(*rt, *panel.cancelClearButton);
    PressKey(*rt, engine::KeyCode::F1);

    // Landscape (16:9, within the virtual screen of the window tests): everything shrinks to fit
    // and stays on the screen.
    window().SetSize(720, 405);
    engine::Screen::SetResolution(720, 405);
    rt->Steps(3);
    ASSERT_EQ(H(), 405);
    Tap(*rt, *pause.button);
    const std::vector<engine::Color32> wide = Shot("settings-landscape");
    EXPECT_TRUE(OnScreen(*settings.closeButton));
    EXPECT_TRUE(OnScreen(*settings.soundToggle));
    EXPECT_GT(CountIn(wide, soundBox, kOrange, 4), 60);
    Tap(*rt, *settings.closeButton);
    PressKey(*rt, engine::KeyCode::F1);
    Shot("debug-panel-landscape");
    EXPECT_TRUE(OnScreen(*panel.buildText));
    EXPECT_TRUE(OnScreen(*panel.closeButton));
}

}  // namespace
}  // namespace fighttest
