// The HUD's parts, each on the value it listens to: enemy bars from the pool, the stamina
// gauge beside the warrior, the red border, the damage numbers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameController.h"
#include "src/player/PlayerController.h"
#include "src/ui/UI_Damage.h"
#include "src/ui/UI_HealthBars.h"
#include "src/ui/UI_RedScreenBorder.h"
#include "src/ui/UI_StaminaBar.h"
#include "src/ui/UI_WorldFillbar.h"
#include "src/ui/UI_WorldSpace.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The runtime comes first because members are built in the order they stand: the objects below are
// created while it exists, and it is destroyed after them. `world` has to stand before `pool`,
// which takes it as its parent.
struct HealthBarsTest : ::testing::Test {
    engine::Runtime rt;
    Quillmere::GameController& gc =
        engine::GameObject::Create("gc").AddComponent<Quillmere::GameController>();
    UI_WorldSpace& world = engine::GameObject::Create("world").AddComponent<UI_WorldSpace>();
    UI_HealthBars& pool =
        engine::GameObject::Create("bars", &world.transform()).AddComponent<UI_HealthBars>();
    engine::Transform& enemyA = engine::GameObject::Create("a").transform();
    engine::Transform& enemyB = engine::GameObject::Create("b").transform();
    // The tests play the enemies' part by invoking these with the health left as a fraction of the
    // maximum, so 0.3 means 30 percent.
    Quillmere::FloatEvent healthA, healthB;

    HealthBarsTest() {
        // The width of 2 given here is replaced to suit the enemy when a bar is handed out, while
        // the height of 0.2 has to survive that resizing.
        rt.RegisterPrefab("Bar", [](engine::GameObject& root) {
            auto& rect = root.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({2, 0.2f});
            auto& fill =
                engine::GameObject::Create("fill", &root.transform()).AddComponent<engine::Image>();
            auto& bar = root.AddComponent<UI_WorldFillbar>();
            bar.anchor = rect;
            bar.chargeBarFill = fill;
        });
        pool.prefab = engine::Prefab("Bar");
        world.healthBars = pool;
        gc.worldSpace = world;
        // Comes last, once the prefab, the pool and the controller's link to the world space are
        // all set.
        world.Initialize(&gc);
    }
    static float Width(UI_WorldFillbar& bar) { return bar.anchor->rect().width; }
    static float Fill(UI_WorldFillbar& bar) { return bar.chargeBarFill->fillAmount(); }
};

// The expected width is a tenth of the maximum health, capped at 5: 45 gives 4.5, 50 just reaches
// the cap, and a million stays on it.
TEST_F(HealthBarsTest, ABarIsAsWideAsItsEnemysHealthUpToTheMaximum) {
    const struct {
        float maxHealth, width;
    } cases[] = {{20, 2}, {10, 1}, {45, 4.5f}, {50, 5}, {1e6f, 5}};
    for (const auto& c : cases) {
        UI_WorldFillbar* bar = pool.AddHealthbar(&enemyA, healthA, {}, c.maxHealth);
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(Width(*bar), c.width) << c.maxHealth;
        EXPECT_FLOAT_EQ(bar->anchor->rect().height, 0.2f) << "the height stays";
        // Handing the bar back lets the next round get the same one with the previous width still
        // on it, so 10 must bring a bar of width 2 down to 1 and not scale what it finds.
        pool.RemoveHealthbar(*bar);
    }
}

// With both flags set, a bar shows only for fractions strictly between 0 and 1. The fractions run
// in sequence on one bar, so it has to come back at 0.01 after being hidden at 0 and -0.2.
TEST_F(HealthBarsTest, HideFlagsShowABarOnlyBetweenEmptyAndFull) {
    HealthbarData both;
    both.hideWhenFull = both.hideWhenEmpty = true;
    UI_WorldFillbar& bar = *pool.AddHealthbar(&enemyA, healthA, both, 10);
    // No health event has been sent yet, so this state comes from AddHealthbar itself.
    EXPECT_FALSE(bar.IsVisible()) << "it starts full";
    for (const auto& [fraction, shown] :
         {std::pair{0.5f, true}, {1.0f, false}, {0.0f, false}, {-0.2f, false}, {0.01f, true}}) {
        // The bar must keep listening while its object is inactive, or no later value could show
        // it again.
        healthA.Invoke(fraction);
        EXPECT_EQ(bar.IsVisible(), shown) << fraction;
        EXPECT_EQ(bar.gameObject().activeSelf(), shown) << fraction;
    }
}

// A reused bar must carry nothing over: colour, offset, width, fill and the subscription all have
// to come from the second enemy. Red and blue differ in each of the first two so that a leftover
// would be noticed.
TEST_F(HealthBarsTest, ABarBackFromThePoolTakesTheNewEnemysLookAndForgetsTheOldOne) {
    HealthbarData red;
    red.color = engine::Color(1, 0, 0);
    red.worldOffset = {0, 2, 0};
    UI_WorldFillbar* bar = pool.AddHealthbar(&enemyA, healthA, red, 10);
    // Leaves the fill at 0.3, a stale value that the next AddHealthbar has to bring back to 1.
    healthA.Invoke(0.3f);
    pool.RemoveHealthbar(*bar);
    // The pointer is still good here because the pool keeps the object and merely deactivates it.
    EXPECT_FALSE(bar->gameObject().activeSelf()) << "returned hidden";

    HealthbarData blue;
    blue.color = engine::Color(0, 0, 1);
    blue.worldOffset = {0, 3, 0};
    enemyB.SetPosition({4, 0, 1});
    // A maximum of 40 gives the width 4 checked below.
    UI_WorldFillbar* again = pool.AddHealthbar(&enemyB, healthB, blue, 40);
    ASSERT_EQ(again, bar) << "the pool reuses it";
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_FLOAT_EQ(Fill(*bar), 1);
    EXPECT_FLOAT_EQ(Width(*bar), 4);
    EXPECT_EQ(bar->chargeBarFill->color(), blue.color);
    // Sent after the reuse to prove that RemoveHealthbar ended the first subscription. If it had
    // not, the fill would drop to 0.1.
    healthA.Invoke(0.1f);
    EXPECT_FLOAT_EQ(Fill(*bar), 1) << "the old enemy's health no longer reaches it";
    healthB.Invoke(0.75f);
    EXPECT_FLOAT_EQ(Fill(*bar), 0.75f);
    // Called by hand because no frame runs in this test. It places the bar at the enemy's position
    // plus the offset: (4, 0, 1) + (0, 3, 0) = (4, 3, 1).
    world.HandleUpdate();
    EXPECT_EQ(bar->transform().position(), Vector3(4, 3, 1)) << "over its enemy, by the offset";
}

struct WarriorHud : ::testing::Test {
    engine::Runtime rt;
    // A lambda lets the reference member start out bound to a finished camera, with its tag and
    // pose set before the component is added.
    engine::Camera& camera = []() -> engine::Camera& {
        engine::GameObject& go = engine::GameObject::Create("camera");
        go.SetTag("MainCamera");
        go.transform().SetPositionAndRotation({0, 10, -10}, engine::Quaternion::Euler(45, 0, 0));
        return go.AddComponent<engine::Camera>();
    }();
    PlayerController& warrior =
        engine::GameObject::Create("warrior").AddComponent<PlayerController>();
    WarriorHud() {
        engine::Screen::SetResolution(720, 1280);
        // The socket is the warrior's own transform, so the tests can work out where the gauge
        // belongs from the warrior's position.
        warrior.staminaBarSocket = warrior.transform();
    }
};

// Viewport coordinates and anchors both run from 0 to 1 across the screen, so the projected point
// can be compared directly with the gauge's anchors. Only x is checked, since the gauge steps
// sideways.
TEST_F(WarriorHud, TheGaugeStepsToTheWarriorsBackWhileItAttacks) {
    engine::GameObject& screen = engine::GameObject::Create("screen");
    screen.AddComponent<engine::RectTransform>();
    engine::GameObject& gauge = engine::GameObject::Create("gauge", &screen.transform());
    auto& bar = screen.AddComponent<UI_StaminaBar>();
    bar.anchor = &gauge.AddComponent<engine::RectTransform>();
    // Lets the components start and the gauge take its first position before it is measured.
    rt.Step();
    const Vector3 at = camera.WorldToViewportPoint(warrior.transform().position());
    EXPECT_NEAR(bar.anchor->anchorMin().x, at.x, 1e-4f) << "at the socket before any attack";

    // Turns the warrior, puts it in the attack state and runs 60 frames, long enough for the gauge
    // to reach its place. The result is the viewport point `directionDistance` to the warrior's
    // left when it faces mostly +x, and to its right otherwise.
    const auto settle = [&](Vector3 facing) {
        warrior.transform().SetForward(facing);
        warrior.state = PlayerController::StateType::AutoAttack;
        rt.Steps(60);
        return camera.WorldToViewportPoint(warrior.transform().position() +
                                           (facing.x > 0.5f ? Vector3::left : Vector3::right) *
                                               bar.directionDistance);
    };
    Vector3 expected = settle(Vector3::right);
    // The left side is checked on anchorMin and the right side below on anchorMax, so both corners
    // of the anchor are seen to move.
    EXPECT_NEAR(bar.anchor->anchorMin().x, expected.x, 1e-3f) << "facing +x: on the left";
    EXPECT_LT(bar.anchor->anchorMin().x, at.x);
    // Facing +z has no x part at all, which makes it the tie between the two sides. The tie goes
    // to the right.
    expected = settle(Vector3::forward);
    EXPECT_NEAR(bar.anchor->anchorMax().x, expected.x, 1e-3f) << "facing +z (dot 0): on the right";
    EXPECT_GT(bar.anchor->anchorMax().x, at.x);
    // Leaving the attack must not send the gauge back to the socket, so after 30 more frames it is
    // compared with the point from the last attack.
    warrior.state = PlayerController::StateType::Dodging;
    rt.Steps(30);
    EXPECT_NEAR(bar.anchor->anchorMax().x, expected.x, 1e-3f)
        << "another state keeps the last side";
}

// Hiding acts on the gauge child, not on the screen object that carries the component.
TEST_F(WarriorHud, TheGaugeHidesAsItsFlagsSayAndTurnsToTheWarningColourBelowTheThreshold) {
    engine::GameObject& screen = engine::GameObject::Create("screen");
    screen.AddComponent<engine::RectTransform>();
    engine::GameObject& gauge = engine::GameObject::Create("gauge", &screen.transform());
    auto& fill =
        engine::GameObject::Create("fill", &gauge.transform()).AddComponent<engine::Image>();
    auto& bar = screen.AddComponent<UI_StaminaBar>();
    bar.anchor = &gauge.AddComponent<engine::RectTransform>();
    bar.chargeBarFill = fill;
    bar.hideWhenFull = true;
    rt.Step();
    EXPECT_FALSE(gauge.activeSelf()) << "full at the start, so hidden";

    // The colours are read from the component, so changing its defaults does not break the test.
    // They must differ, or the colour checks below would prove nothing.
    const engine::Color warn = bar.notEnoughStaminaColor, enough = bar.enoughStaminaColor;
    ASSERT_NE(warn, enough);
    // The rows run in order on one gauge with hideWhenFull set throughout. A full gauge is at 10
    // or above, and the warning colour starts strictly below 2. The two rows with stamina 0 differ
    // in the flag alone.
    const struct {
        float stamina;
        bool hideWhenEmpty;
        bool shown;
        engine::Color color;
    } cases[] = {
        {10, false, false, enough},
        {10.02f, false, false, enough},  // a frame's recharge over
                                         // the top
        {9.99f, false, true, enough},
        {2, false, true, enough},  // the threshold itself is enough
        {1.99f, false, true, warn},
        {0, false, true, warn},
        {0, true, false, warn},
        {0.01f, true, true, warn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stamina << (c.hideWhenEmpty ? ", hide empty" : ""));
        // Set before the stamina, because the gauge has to follow the flag as soon as SetStamina
        // returns. No frame runs in between, and this holds even when the stamina goes from 0 to
        // 0.
        bar.hideWhenEmpty = c.hideWhenEmpty;
        warrior.SetStamina(c.stamina);
        EXPECT_EQ(gauge.activeSelf(), c.shown);
        EXPECT_EQ(bar.IsVisible(), c.shown);
        // The image keeps its fill within 0..1.
        EXPECT_FLOAT_EQ(fill.fillAmount(), std::min(1.0f, c.stamina / warrior.maxStamina));
        EXPECT_EQ(fill.color(), c.color);
    }
}

// Alpha rises in a straight line from 0 at 30 percent health to 1 at 10 percent and is clamped
// outside that range: 20 percent is halfway, giving 0.5, and a negative health gives 1.
TEST_F(WarriorHud, TheBorderReddensAsHealthDrops) {
    auto& image = engine::GameObject::Create("border").AddComponent<engine::Image>();
    // A red of 0.8 rather than 1 shows that the border changes the alpha and leaves the rest of
    // the colour as it was set.
    image.SetColor(engine::Color(0.8f, 0, 0, 0));
    auto& border = image.gameObject().AddComponent<UI_RedScreenBorder>();
    border.image = image;
    rt.Step();
    const struct {
        float health, alpha;
    } cases[] = {{1, 0}, {0.3f, 0}, {0.2f, 0.5f}, {0.1f, 1}, {0.05f, 1}, {-0.4f, 1}};
    for (const auto& c : cases) {
        warrior.SetHealth(warrior.MaxHealth() * c.health);
        EXPECT_NEAR(image.color().a, c.alpha, 1e-5f) << c.health;
        EXPECT_FLOAT_EQ(image.color().r, 0.8f);
    }
}

// The expected scales fit 0.3 times the damage, held between 1 and 3: 5 gives 1.5, 3.33 would give
// 0.999 and is raised to 1, and 25 would give 7.5 and is cut to 3.
TEST(DamageNumber, SizeAndTextFollowTheDamage) {
    engine::Runtime rt;
    const struct {
        float damage;
        float scale;
        const char* text;
    } cases[] = {{10, 3, "-10"},
                 {25, 3, "-25"},
                 {5, 1.5f, "-5"},
                 {3.33f, 1, "-3.33"},
                 {11.0000002f, 3, "-11"},
                 // Seven significant digits, not the float's shortest round trip.
                 {11.000001f, 3, "-11"},
                 {0.1f + 0.2f, 1, "-0.3"},
                 {1234567.9f, 3, "-1234568"}};
    for (const auto& c : cases) {
        engine::GameObject& go = engine::GameObject::Create("number");
        auto& text =
            engine::GameObject::Create("text", &go.transform()).AddComponent<engine::Text>();
        auto& number = go.AddComponent<UI_Damage>();
        number.damageText = text;
        // Size and text are checked straight after this call, with no frame in between.
        number.Set(c.damage);
        EXPECT_FLOAT_EQ(go.transform().localScale().x, c.scale) << c.damage;
        EXPECT_EQ(text.text(), c.text);
    }
    // The numbers were all made without a frame passing, so whichever comes last has the same age.
    // The reference turns false once its object is destroyed: still there at 5.9 seconds, gone by
    // 6.1.
    engine::Ref<UI_Damage> last(engine::FindObjectsOfType<UI_Damage>().back());
    rt.StepSeconds(5.9);
    EXPECT_TRUE(last) << "it hides after a second and goes 5 seconds later";
    rt.StepSeconds(0.2);
    EXPECT_FALSE(last);
}

}  // namespace
