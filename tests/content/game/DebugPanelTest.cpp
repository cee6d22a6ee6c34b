// The testers' options panel in the real game scene: opened with F1 or a four-finger hold, and
// used through taps on its controls, as a tester uses it. Every action must show in the
// warrior's records and in what the preferences keep.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/debug/DebugTools.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "src/debug/DebugPanel.h"
#include "src/debug/FrameRateDisplay.h"
#include "src/game/UIController.h"
#include "src/ui/PlayerSettings.h"
#include "src/ui/UI_PauseButton.h"
#include "src/ui/kit/SmartButton.h"
#include "src/ui/kit/SmartToggle.h"
#include "tests/content/game/FightScene.h"
#include "tests/content/game/MenuInput.h"

namespace fighttest {
namespace {

using engine::KeyCode;
using engine::PlayerPrefs;

// Boots the game scene for each test. Start is separate from SetUp so that a test can call
// Shutdown, change the stored preferences or the debug settings, and boot again with them.
struct DebugPanelTest : ::testing::Test, FightScene {
    void SetUp() override { Start(); }
    void TearDown() override {
        Shutdown();
        // The debug tools' configuration outlives a scene, and one test turns the panel off, so
        // the defaults are put back for the tests that follow.
        content::ConfigureDebugTools(Quillmere::Settings::Defaults());
    }
    void Start() {
        Boot();
        NoSwings();
        rt->StepSeconds(2);  // the splash overlay has faded off the screen
    }

    // Looks the panel up afresh on each call, because loading the scene again replaces it. Null
    // means that the scene has no panel.
    DebugPanel* Panel() const {
        const auto panels = engine::FindObjectsOfType<DebugPanel>();
        return panels.empty() ? nullptr : panels.front();
    }
    void Press(const engine::Component& control) { Tap(*rt, control); }
    // F1 toggles, so the panel must exist and be closed: called while it is open, this would close
    // it and fail.
    void OpenWithF1() {
        PressKey(*rt, KeyCode::F1);
        ASSERT_TRUE(Panel()->IsOpen());
    }
    // Puts down or lifts touches 0 to count - 1, then steps one frame so that the game sees the
    // change. Four fingers land at x 200, 290, 380 and 470. Lifting has to use the same count as
    // putting down, or some touches stay held.
    void Fingers(int count, bool down) {
        for (int f = 0; f < count; ++f) {
            const Vector2 at{200.0f + 90 * f, 500};
            if (down) {
                engine::InputSource::BeginTouch(f, at);
            } else {
                engine::InputSource::EndTouch(f, at);
            }
        }
        rt->Step();
    }
};

TEST_F(DebugPanelTest, F1AndAFourFingerHoldOfASecondOpenThePanel) {
    DebugPanel& panel = *Panel();
    ASSERT_FALSE(panel.IsOpen());
    OpenWithF1();
    PressKey(*rt, KeyCode::F1);
    EXPECT_FALSE(panel.IsOpen()) << "F1 again closes it";

    Fingers(3, true);
    rt->StepSeconds(2);
    Fingers(3, false);
    EXPECT_FALSE(panel.IsOpen()) << "three fingers are no gesture";

    Fingers(4, true);
    // The two waits bracket the one-second threshold: still closed after about 0.8 s, open after
    // about 1.05 s.
    rt->StepSeconds(0.8);
    EXPECT_FALSE(panel.IsOpen()) << "not held long enough yet";
    rt->StepSeconds(0.25);
    EXPECT_TRUE(panel.IsOpen());
    Fingers(4, false);
    Press(*panel.closeButton);
    EXPECT_FALSE(panel.IsOpen());

    Fingers(4, true);
    rt->StepSeconds(0.5);
    Fingers(4, false);
    rt->Steps(2);
    Fingers(4, true);
    // The holds of 0.5 s and 0.7 s add up to more than a second, so a timer that was not cleared
    // on release would have opened the panel by now. The further 0.35 s takes the second hold past
    // a second by itself.
    rt->StepSeconds(0.7);
    EXPECT_FALSE(panel.IsOpen()) << "a hold broken off starts again from nothing";
    rt->StepSeconds(0.35);
    EXPECT_TRUE(panel.IsOpen());
    Fingers(4, false);
}

TEST_F(DebugPanelTest, EachPowerUpChipSwitchesItsRecordOnAndOff) {
    PlayerController& w = Warrior();
    // Hurt first, so that the heal has something to restore: from a health of 5 with a maximum of
    // 10, a percentage of 0.3 would give 8.
    w.TakeDamage(5);
    rt->StepSeconds(0.2);
    OpenWithF1();
    DebugPanel& panel = *Panel();
    // The panel's labels and toggles share this list's order, so index i must mean the same
    // power-up in all three. The entries are pointers, so enabled is read live after each tap.
    const auto records = w.PowerUps();
    for (int i = 0; i < DebugPanel::kPowerUpCount; ++i) {
        EXPECT_EQ(panel.powerUpLabels[i]->text(), records[i]->name) << "shows the record's name";
        ASSERT_FALSE(records[i]->enabled) << records[i]->name;
        Press(*panel.powerUpToggles[i]);
        EXPECT_TRUE(records[i]->enabled) << records[i]->name;
        EXPECT_TRUE(panel.powerUpToggles[i]->isOn());
    }
    // Switched on, each does what its Enable does.
    EXPECT_TRUE(w.lightningStrike.playerLightning->gameObject().activeSelf());
    EXPECT_FALSE(w.warriorAxe.playerWeapon->activeSelf());
    EXPECT_TRUE(w.warriorAxe.warriorAxe->activeSelf());
    EXPECT_FLOAT_EQ(w.Health(), 5 + w.MaxHealth() * w.heal.percentage);
    // With a base damage of 0, GetDamage returns just the bonuses. All the records are on, yet
    // only the lightning's extra damage is expected here.
    EXPECT_FLOAT_EQ(w.GetDamage(0), w.lightningStrike.extraDamage);
    EXPECT_TRUE(w.AllowedPowerUps().size() == 1 && w.AllowedPowerUps()[0] == &w.heal)
        << "only the heal, which is not unique, may still be offered";

    for (int i = 0; i < DebugPanel::kPowerUpCount; ++i) {
        Press(*panel.powerUpToggles[i]);
        EXPECT_FALSE(records[i]->enabled) << records[i]->name;
    }
    EXPECT_FALSE(w.lightningStrike.playerLightning->gameObject().activeSelf());
    EXPECT_TRUE(w.warriorAxe.playerWeapon->activeSelf());
    EXPECT_FLOAT_EQ(w.GetDamage(0), 0);

    // Closed and opened again, the chips show the records as they are now.
    PressKey(*rt, KeyCode::F1);
    // Enabled on the record itself while the panel is closed, so no tap has touched chip 1; it can
    // only be right if opening the panel reads the records again.
    w.berserkerRage.Enable();
    OpenWithF1();
    EXPECT_TRUE(panel.powerUpToggles[1]->isOn());
    EXPECT_FALSE(panel.powerUpToggles[0]->isOn());
}

TEST_F(DebugPanelTest, GoldButtonsSetTheGoldOnTheHudAndInThePreferences) {
    OpenWithF1();
    DebugPanel& panel = *Panel();
    PlayerController& w = Warrior();
    ASSERT_EQ(panel.goldAddButtons.size(), 3u);
    // Each entry pairs a button with more data; the buttons are ordered by amount: 100, 1000,
    // 10000.
    Press(*panel.goldAddButtons[1].first);  // +1000
    Press(*panel.goldAddButtons[0].first);  // +100
    EXPECT_EQ(w.Gold(), 1100);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 1100) << "saved at once";
    EXPECT_EQ(Controller().uiController->goldCounter->text(), "1100");
    EXPECT_EQ(panel.goldText->text(), "Gold: 1100");

    w.AddGold();  // a coin collected under the open panel shows on it too
    // Compared with the warrior's own total, because the worth of a coin depends on the gold drop
    // upgrade.
    EXPECT_EQ(panel.goldText->text(), "Gold: " + std::to_string(w.Gold()));

    Press(*panel.goldZeroButton);
    EXPECT_EQ(w.Gold(), 0);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("Gold", -1), 0);

    // Only 647 below the largest 32-bit int, so adding 10000 without a limit would overflow.
    w.SetGold(2'147'483'000);
    Press(*panel.goldAddButtons[2].first);  // +10000 stops at the largest amount
    EXPECT_EQ(w.Gold(), 2'147'483'647);
}

TEST_F(DebugPanelTest, ResetUpgradesTakesEveryLevelToZeroAndSavesIt) {
    // SetUp has already booted a game, so these values count only after the Shutdown and Start
    // below. Three levels of MaxHealth raise the maximum from 10 to 13.
    prefs = {{"MaxHealth", 3}, {"Damage", 2}, {"GoldDrop", 4}, {"PowerUpFrequency", 1}};
    Shutdown();
    Start();
    PlayerController& w = Warrior();
    ASSERT_EQ(w.maxHealthLevel.level, 3);
    ASSERT_FLOAT_EQ(w.Health(), 13);

    OpenWithF1();
    Press(*Panel()->resetUpgradesButton);
    // Each upgrade is checked both in memory and in the preferences; the default of -1 makes a
    // missing entry fail, since a reset stores zeros rather than removing keys.
    for (Levelable* upgrade : w.Upgradable()) {
        EXPECT_EQ(upgrade->level, 0) << upgrade->name;
        EXPECT_FALSE(upgrade->enabled) << upgrade->name;
        EXPECT_EQ(PlayerPrefs::GetInt(upgrade->SaveString(), -1), 0) << upgrade->SaveString();
    }
    EXPECT_FLOAT_EQ(w.MaxHealth(), 10);
    EXPECT_FLOAT_EQ(w.Health(), 10) << "the health above the new maximum is gone";
    EXPECT_EQ(w.goldDrop.GetGoldAmount(), 10);
}

TEST_F(DebugPanelTest, ClearingAsksFirstAndThenRemovesOnlyTheGamesEntries) {
    prefs = {{"Gold", 500}, {"Damage", 2}, {"TutorialDone", 1}, {PlayerSettings::SAVE_SoundOn, 0}};
    Shutdown();
    // Written while no game is running, so the key is already there at boot and belongs to none of
    // the game's own entries.
    PlayerPrefs::SetString("SomeoneElses", "kept");
    Start();
    PlayerController& w = Warrior();
    ASSERT_EQ(w.Gold(), 500);
    ASSERT_FLOAT_EQ(engine::AudioListener::volume(), 0) << "the stored sound-off applied";
    // Whether this key exists is not fixed, so its state is noted now and compared after the
    // clearing.
    const bool hadSave = PlayerPrefs::HasKey("_secured_");

    OpenWithF1();
    DebugPanel& panel = *Panel();
    Press(*panel.clearButton);
    ASSERT_TRUE(panel.clearConfirmation->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 500) << "nothing goes before the confirmation";
    Press(*panel.cancelClearButton);
    EXPECT_FALSE(panel.clearConfirmation->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 500);
    EXPECT_EQ(w.Gold(), 500);

    Press(*panel.clearButton);
    Press(*panel.confirmClearButton);
    EXPECT_FALSE(panel.clearConfirmation->activeInHierarchy());
    // HasKey rather than a value of 0, because clearing has to remove the entries, unlike the
    // upgrade reset, which stores zeros.
    for (const char* key : {"Gold", "Damage", "TutorialDone", PlayerSettings::SAVE_SoundOn})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(w.Gold(), 0) << "the warrior holds no more than is stored";
    EXPECT_EQ(w.damageUp.level, 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1) << "the settings are back to default";
    EXPECT_EQ(PlayerPrefs::GetString("SomeoneElses"), "kept");
    EXPECT_EQ(PlayerPrefs::HasKey("_secured_"), hadSave) << "the framework's save is not ours";

    // Quitting now must not write the old progress back.
    Shutdown();
    EXPECT_EQ(PlayerPrefs::GetInt("Gold", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Damage", 0), 0);
    // The old values are dropped before booting again, so the seeded gold is not used a second
    // time and TearDown finds a running game, as after the other tests.
    prefs.clear();
    Start();
}

TEST_F(DebugPanelTest, RestartStartsANewRunWithTheProgressKeptAndTheGameRunning) {
    // Restarted from a paused game: the new run must not start paused or frozen.
    PressKey(*rt, KeyCode::Escape);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    OpenWithF1();
    DebugPanel& panel = *Panel();
    Press(*panel.goldAddButtons[0].first);
    // The Ref turns false once the old warrior is destroyed. Waiting for that and for a new
    // PlayerController::i keeps the checks below from reading the run that is ending.
    const engine::Ref<PlayerController> first(Warrior());
    Press(*panel.restartButton);
    ASSERT_TRUE(StepUntil([&] { return !first && PlayerController::i; }, 1));
    rt->Steps(2);
    EXPECT_EQ(Warrior().Gold(), 100);
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_TRUE(engine::Physics::autoSimulation());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    // Looked up again because the panel reference above belongs to the scene that was replaced.
    EXPECT_FALSE(Panel()->IsOpen());
}

TEST_F(DebugPanelTest, TheFrameRateChipShowsTheCounterAndTheSwitchIsKept) {
    DebugPanel& panel = *Panel();
    FrameRateDisplay& counter = *panel.frameRateDisplay;
    ASSERT_FALSE(counter.gameObject().activeSelf());
    OpenWithF1();
    Press(*panel.frameRateToggle);
    EXPECT_TRUE(counter.gameObject().activeSelf());
    PressKey(*rt, KeyCode::F1);
    // The counter needs a stretch of frames to measure, and it goes on counting with the panel
    // closed.
    rt->StepSeconds(1);
    EXPECT_EQ(counter.ShownRate(), 60) << "the simulated clock runs 60 frames a second";
    EXPECT_EQ(counter.label->text(), "60 FPS");

    // A pause stops the game's clock, not the frames.
    PressKey(*rt, KeyCode::Escape);
    rt->StepSeconds(1);
    EXPECT_EQ(counter.label->text(), "60 FPS");
    PressKey(*rt, KeyCode::Escape);

    const engine::Ref<PlayerController> first(Warrior());
    // Loads the scene directly rather than through the panel's restart button, so the switch has
    // to survive an ordinary scene load too.
    engine::SceneManager::LoadScene(content::kGameScene);
    ASSERT_TRUE(StepUntil([&] { return !first && PlayerController::i; }, 1));
    EXPECT_TRUE(Panel()->frameRateDisplay->gameObject().activeSelf()) << "kept for the next run";
}

TEST_F(DebugPanelTest, WithThePanelOffInTheSettingsNeitherKeyNorGestureOpensAnything) {
    // The settings have to be in place before the scene is built, so the game from SetUp is shut
    // down first and booted again afterwards.
    Shutdown();
    const std::string file = (dir / "debug-off.json").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << R"({"debug": {"optionsPanel": false}})";
    content::ConfigureDebugTools(Quillmere::Settings::Load(file));
    Start();
    EXPECT_EQ(Panel(), nullptr);
    // The counter starts switched off even when the tools are on, so finding it inactive would
    // prove nothing; the search has to come back empty.
    EXPECT_TRUE(engine::FindObjectsOfType<FrameRateDisplay>(true).empty());
    PressKey(*rt, KeyCode::F1);
    Fingers(4, true);
    // Well past the one-second hold that opens the panel when it is enabled.
    rt->StepSeconds(1.5);
    Fingers(4, false);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Controller().IsPaused()) << "and the game plays on";
}

}  // namespace
}  // namespace fighttest
