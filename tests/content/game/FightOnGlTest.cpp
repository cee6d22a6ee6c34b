// The fight drawn in a real window: after a dash into the demo enemies, the frame shows the
// warrior, the enemies with their health bars, a damage number and the HUD's bars.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "src/ui/UI_Damage.h"
#include "tests/content/game/SceneOnGl.h"

namespace fighttest {
namespace {

class FightOnGl : public FightOnGlTest {};

TEST_F(FightOnGl, ADashIntoTheDemoEnemiesShowsBarsNumbersAndTheHud) {
    Boot();
    PlaceDemoEnemies();
    rt->StepSeconds(2);  // the splash has faded, the enemies have come out
    Swipe({0, 240});     // at the pair a dash away up the arena
    rt->StepSeconds(0.45);
    rt->Step();
    std::vector<engine::Color32> pixels;
    ASSERT_TRUE(engine::Screenshot::ReadPixels(W(), H(), pixels));
    const std::string shot = (dir / "fight.png").string();
    ASSERT_TRUE(engine::Screenshot::WritePng(shot, W(), H()));
    if (const char* keep = std::getenv("QUILL_FIGHT_SHOT"))
        engine::Screenshot::WritePng(keep, W(), H());
    window().SwapBuffers();

    const std::vector<UI_Damage*> numbers = engine::FindObjectsOfType<UI_Damage>();
    ASSERT_FALSE(numbers.empty()) << "the dash struck";
    const auto warm = [](engine::Color32 c) { return c.r > 150 && c.r > c.b + 60 && c.g < 140; };
    const auto red = [](engine::Color32 c) { return c.r > 170 && c.g < 90 && c.b < 90; };
    const auto cool = [](engine::Color32 c) { return c.b > c.r + 40 && c.b > 90; };
    const auto light = [](engine::Color32 c) { return c.r > 225 && c.g > 215 && c.b > 180; };
    const auto yellow = [](engine::Color32 c) { return c.r > 200 && c.g > 170 && c.b < 110; };

    PlayerController& w = Warrior();
    EXPECT_GT(CountNear(pixels, w.transform().position() + Vector3(0, 1.2f, 0), 30, warm), 40)
        << "the warrior";
    EXPECT_GT(CountNear(pixels, w.staminaBarSocket->position(), 90, yellow), 150)
        << "the stamina gauge beside it";
    int enemies = 0, bars = 0;
    for (SentinelEnemy* e : engine::FindObjectsOfType<SentinelEnemy>()) {
        enemies += CountNear(pixels, e->BodyPosition() + Vector3(0, 1.2f, 0), 30, cool) > 60;
        bars += CountNear(pixels, e->healthbarSocket->position(), 30, red) > 20;
    }
    EXPECT_GE(enemies, 4) << "the demo enemies";
    EXPECT_GE(bars, 4) << "each with its health bar";
    // A number is light glyphs over their dark shadow, a colour nothing else in the arena has.
    const auto numberShadow = [](engine::Color32 c) {
        return c.r < 70 && c.g < 35 && c.b < 30 && c.r > c.g + 10;
    };
    int numberPixels = 0, shadowPixels = 0;
    for (UI_Damage* n : numbers) {
        numberPixels += CountNear(pixels, n->transform().position(), 40, light);
        shadowPixels += CountNear(pixels, n->transform().position(), 40, numberShadow);
    }
    EXPECT_GT(numberPixels, 30) << "a damage number";
    EXPECT_GT(shadowPixels, 10) << "with its shadow";
    // The HUD's health bar runs across the top of the screen.
    int healthBar = 0;
    for (int x = 0; x < W(); ++x)
        healthBar += red(pixels[static_cast<std::size_t>((H() - 62) * W() + x)]);
    EXPECT_GT(healthBar, W() / 2) << "the health bar";
}

}  // namespace
}  // namespace fighttest
