#pragma once
// The game scene with its screens, pressed the way a player presses them: a finger down on the
// middle of a control's rectangle in one frame and up in the next, through the input source and
// the game's pointer input module.

#include <array>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/UIController.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_Powerup.h"
#include "src/ui/UI_Powerups.h"
#include "src/ui/UI_Upgrade.h"
#include "src/ui/UI_Upgrades.h"
#include "src/ui/kit/SetTextUI.h"
#include "tests/content/game/FightScene.h"

namespace fighttest {

class ScreensScene : public FightScene {
public:
    Quillmere::UIController& Ui() const { return *Controller().uiController; }
    UI_EndScreen& EndScreen() const { return *Ui().endScreen; }
    UI_Powerups& Powerups() const { return *Ui().powerups; }
    UI_Upgrades& Shop() const { return *Ui().upgrades; }
    UI_Upgrade& Card(int k) const { return *Shop().powerUpObjects[static_cast<std::size_t>(k)]; }

    // The middle of what `t`'s rectangle covers on screen, in pixels (y up).
    static Vector2 Centre(const engine::Transform& t) {
        std::array<Vector3, 4> corners;
        static_cast<const engine::RectTransform&>(t).GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Whether the rectangle lies whole inside the screen.
    static bool OnScreen(const engine::Transform& t) {
        std::array<Vector3, 4> corners;
        static_cast<const engine::RectTransform&>(t).GetWorldCorners(corners);
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        return corners[0].x >= -0.5f && corners[0].y >= -0.5f && corners[2].x <= w + 0.5f &&
               corners[2].y <= h + 0.5f;
    }

    void Tap(Vector2 at, int finger = 0) {
        engine::InputSource::BeginTouch(finger, at);
        rt->Step();
        engine::InputSource::EndTouch(finger, at);
        rt->Step();
    }
    void Tap(const engine::Component& control) { Tap(Centre(control.transform())); }
    // Two fingers that come down together and lift together.
    void TapBoth(Vector2 a, Vector2 b) {
        engine::InputSource::BeginTouch(0, a);
        engine::InputSource::BeginTouch(1, b);
        rt->Step();
        engine::InputSource::EndTouch(0, a);
        engine::InputSource::EndTouch(1, b);
        rt->Step();
    }

    // What the label behind a text setter shows.
    static const std::string& Shown(const engine::Ref<Quillmere::SetTextCore>& setter) {
        return dynamic_cast<Quillmere::SetTextUI&>(*setter).textUI->text();
    }
    static bool Visible(const engine::Ref<Quillmere::SetTextCore>& setter) {
        return setter->gameObject().activeInHierarchy();
    }

    // Dies and waits for the end screen.
    void DieAndWait() {
        PlayerController& w = Warrior();
        w.TakeDamage(w.Health());
        ASSERT_TRUE(StepUntil([&] { return EndScreen().IsOpen(); }, w.deathDelay + 1));
        rt->Steps(2);
    }
    // From a death to the open shop, through the end screen's retry.
    void DieAndRetry() {
        DieAndWait();
        Tap(*EndScreen().restartButton);
        ASSERT_TRUE(Shop().IsActive);
        // UI presses are held off for a moment after the retry.
        rt->StepSeconds(0.6);
    }
};

}  // namespace fighttest
