// The three screens drawn in a real window at the two phone sizes the game is laid out for, and in
// a landscape desktop window: each shows its parts where a player looks for them (the cards'
// pictures in their colours, the gold, the buttons in the warm action colour, a greyed button
// where the gold is short). And a whole run loop played in the window through injected input:
// gold collected from kills, death, the end screen, the shop, a purchase, a stronger next run.
// With QUILL_SCREEN_SHOTS set to a folder, the frames are kept there as PNGs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Screenshot.h"
#include "engine/ui/Image.h"
#include "tests/content/game/SceneOnGl.h"
#include "tests/content/game/ScreensScene.h"
#include "tests/support/GlTestSupport.h"

namespace fighttest {
namespace {

struct Size {
    int width, height;
};

class ScreensWindow : public glt::GlTest, public ScreensScene {
protected:
    void Open(Size size) {
        window().SetSize(size.width, size.height);
        beforeScenes = DrawThroughGl;
        Boot();
        // As on the phone: the UI takes taps whether or not the desktop gives the test's window
        // the focus (windows of other tests come and go on the same display).
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Screen::SetResolution(W(), H());
        rt->StepSeconds(1.5);  // the splash has faded
    }
    void TearDown() override {
        Shutdown();
        if (!IsSkipped())
            window().SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        glt::GlTest::TearDown();
    }

    // Draws a frame and reads it back, keeping it as `name` when asked to.
    void Capture(const std::string& name) {
        rt->Step();
        ASSERT_TRUE(engine::Screenshot::ReadPixels(W(), H(), pixels_));
        if (const char* folder = std::getenv("QUILL_SCREEN_SHOTS")) {
            const std::string file = std::string(folder) + "/" + name + "-" + std::to_string(W()) +
                                     "x" + std::to_string(H()) + ".png";
            EXPECT_TRUE(engine::Screenshot::WritePng(file, W(), H()));
        }
        window().SwapBuffers();
    }
    engine::Color32 At(Vector2 p) const {
        return pixels_[static_cast<std::size_t>(static_cast<int>(p.y) * W() +
                                                static_cast<int>(p.x))];
    }
    // Pixels of the rectangle of `t` that pass `is`, as a share of its area.
    double Share(const engine::Transform& t, const std::function<bool(engine::Color32)>& is) const {
        std::array<Vector3, 4> c;
        static_cast<const engine::RectTransform&>(t).GetWorldCorners(c);
        int hits = 0, all = 0;
        for (int y = std::max(0, static_cast<int>(c[0].y));
             y < std::min(H(), static_cast<int>(c[2].y)); ++y)
            for (int x = std::max(0, static_cast<int>(c[0].x));
                 x < std::min(W(), static_cast<int>(c[2].x)); ++x) {
                ++all;
                hits += is(pixels_[static_cast<std::size_t>(y * W() + x)]);
            }
        return all ? static_cast<double>(hits) / all : 0;
    }

    std::vector<engine::Color32> pixels_;
};

const auto kWarm = [](engine::Color32 c) { return c.r > 180 && c.g < 130 && c.b < 90; };
const auto kGrey = [](engine::Color32 c) {
    return std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 30 && c.r > 50 && c.r < 120;
};
const auto kLight = [](engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };

class ScreensOnGl : public ScreensWindow, public ::testing::WithParamInterface<Size> {};

TEST_P(ScreensOnGl, EachScreenShowsItsPartsLegibly) {
    Open(GetParam());
    PlayerController& w = Warrior();
    PowerUp* offer[] = {&w.lightningStrike, &w.heal};
    Powerups().Open(offer);
    Capture("powerups");
    for (int k = 0; k < 2; ++k) {
        UI_Powerup& card = *Powerups().powerUpObjects[static_cast<std::size_t>(k)];
        const engine::Color target = k == 0 ? w.lightningStrike.color : w.heal.color;
        const auto tinted = [&](engine::Color32 c) {
            return std::abs(c.r - target.r * 255) < 40 && std::abs(c.g - target.g * 255) < 40 &&
                   std::abs(c.b - target.b * 255) < 40;
        };
        EXPECT_GT(Share(card.icon->transform(), tinted), 0.1) << "the picture of card " << k;
        EXPECT_GT(Share(card.title->transform(), kLight), 0.02) << "the title of card " << k;
    }
    Tap(*Powerups().powerUpObjects[0]);
    ASSERT_FALSE(Powerups().IsActive);

    w.SetGold(450);
    DieAndWait();
    Capture("end");
    EXPECT_GT(Share(EndScreen().restartButton->transform(), kWarm), 0.5) << "the retry button";
    Tap(*EndScreen().restartButton);
    rt->StepSeconds(0.6);
    Capture("shop");
    // 450 gold buys the first level of each upgrade (100) but not more: every button is warm.
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(Share(Card(k).button->transform(), kWarm), 0.4) << "the buy button of card " << k;

    // Four purchases later 50 gold is left: every button greys out.
    for (int k = 0; k < 4; ++k)
        Tap(*Card(k).button);
    rt->StepSeconds(0.5);
    Capture("shop-spent");
    EXPECT_EQ(w.Gold(), 50);
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(Share(Card(k).button->transform(), kGrey), 0.4) << "the buy button of card " << k;
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreensOnGl,
                         ::testing::Values(Size{720, 1280}, Size{1080, 1920}, Size{1280, 720}),
                         [](const auto& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

using RunLoopInTheWindow = ScreensWindow;

TEST_F(RunLoopInTheWindow, GoldFromKillsBuysAnUpgradeThatTheNextRunStartsWith) {
    Open({720, 1280});
    PlayerController& w = Warrior();
    ASSERT_EQ(w.Gold(), 0);
    // Four frail enemies in reach of the warrior's blows: each leaves three coins of 10 gold.
    PlaceWarrior({0, 0, 0});
    for (const Vector3 at :
         {Vector3(0, 0, 2.2f), Vector3(2.2f, 0, 0), Vector3(-2.2f, 0, 0), Vector3(0, 0, -2.2f)})
        PlaceEnemy(at, true, 1);
    ASSERT_TRUE(StepUntil([&] { return w.Gold() >= 120; }, 20)) << "gold " << w.Gold();
    Capture("loop-collected");
    EXPECT_EQ(Ui().goldCounter->text(), "120");

    DieAndWait();
    Capture("loop-end");
    Tap(*EndScreen().restartButton);
    ASSERT_TRUE(Shop().IsActive);
    rt->StepSeconds(0.6);
    EXPECT_THAT(Shown(Shop().costText), ::testing::HasSubstr("120"));
    Tap(*Card(0).button);
    EXPECT_EQ(w.maxHealthLevel.level, 1);
    EXPECT_EQ(w.Gold(), 20);
    rt->StepSeconds(0.4);
    Capture("loop-bought");

    const engine::Ref<PlayerController> fallen(w);
    Tap(*Shop().closeButton);
    ASSERT_TRUE(StepUntil([&] { return !fallen && PlayerController::i; }, 1));
    rt->StepSeconds(1.5);
    Capture("loop-next-run");
    EXPECT_FLOAT_EQ(Warrior().MaxHealth(), 11);
    EXPECT_FLOAT_EQ(Warrior().Health(), 11);
    EXPECT_EQ(Warrior().Gold(), 20);
    EXPECT_EQ(Ui().goldCounter->text(), "20");
    EXPECT_FALSE(Controller().IsPaused());
}

}  // namespace
}  // namespace fighttest
