// The player's settings and the pause in the real game scene, through the input path: the pause
// button and the settings' controls are tapped, Esc is pressed, and time passes in frames.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/feedback/HapticsFeedback.h"
#include "engine/input/SwipeDetector.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "src/game/UIController.h"
#include "src/ui/PlayerSettings.h"
#include "src/ui/UI_Damage.h"
#include "src/ui/UI_DamageNumbers.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_PauseButton.h"
#include "src/ui/UI_Settings.h"
#include "src/ui/UI_WorldSpace.h"
#include "src/ui/kit/SmartButton.h"
#include "src/ui/kit/SmartToggle.h"
#include "tests/content/game/FightScene.h"
#include "tests/content/game/MenuInput.h"

namespace fighttest {
namespace {

using State = PlayerController::StateType;

// Each test gets a fresh boot of the scene; rt, prefs and the placing and swiping helpers come
// from FightScene. The small accessors look their object up on each call rather than keeping a
// pointer, so they still hold after the scene is reloaded or the runtime is rebuilt within a test.
struct SettingsAndPause : ::testing::Test, FightScene {
    void SetUp() override {
        // Boot must come first, because the splash can only be waited out by stepping the runtime
        // that it creates. Without that wait the overlay would still cover the pause button when a
        // test taps it.
        Boot();
        NoSwings();
        SplashGone();
    }
    // The splash overlay covers the HUD until it has faded.
    void SplashGone() { rt->StepSeconds(2); }
    void TearDown() override { Shutdown(); }

    // There has to be a settings screen in the scene: front() on an empty result is undefined, so
    // call this only between Boot and Shutdown.
    UI_Settings& Settings() const { return *engine::FindObjectsOfType<UI_Settings>().front(); }
    UI_PauseButton& PauseButton() const {
        return *engine::FindObjectsOfType<UI_PauseButton>().front();
    }
    UI_EndScreen& EndScreen() const { return *Controller().uiController->endScreen; }
    void Press(const engine::Component& control) { Tap(*rt, control); }
    // The label shows which way the settings were opened: RESUME when they came with a pause, BACK
    // when the end screen opened them.
    std::string CloseLabel() const { return Settings().closeLabel->text(); }

    // Kills the warrior and steps until the end screen has opened.
    void Die() {
        // Damage equal to the health that is left kills in one blow, whatever the warrior's
        // maximum is.
        Warrior().TakeDamage(Warrior().Health());
        // The screen opens once deathDelay has run out, and the extra second is slack. A failed
        // ASSERT here leaves only this helper, not the test that called it, so the caller goes on
        // and fails at its own checks.
        ASSERT_TRUE(StepUntil([&] { return EndScreen().IsOpen(); }, Warrior().deathDelay + 1));
        rt->Steps(2);
    }
};

TEST_F(SettingsAndPause, ThePauseButtonStopsTheGameAndResumeFinishesTheDodgeWhereItStopped) {
    PlaceWarrior({0, 0, -4});
    PlayerController& w = Warrior();
    // A swipe up the screen moves the warrior towards +z. With no enemy placed ahead it becomes a
    // dodge, as the next check confirms.
    Swipe({0, 200});
    ASSERT_EQ(w.state, State::Dodging);
    // Two frames put the pause in the middle of the dodge. The two ASSERTs on halfway.z demand at
    // least 0.1 of movement done and 0.1 still to go; otherwise the later checks would prove
    // nothing about a dodge that was cut short.
    rt->Steps(2);
    Press(*PauseButton().button);
    ASSERT_TRUE(Settings().IsOpen());
    const Vector3 halfway = w.body->position();
    ASSERT_GT(halfway.z, -4 + 0.1f) << "the dodge is under way";
    ASSERT_LT(halfway.z, -4 + w.dodge.movementDistance - 0.1f) << "and not done";
    EXPECT_EQ(CloseLabel(), "RESUME");
    // Both clocks are read once the pause is on, so the comparisons after the two seconds can ask
    // for exact equality: not even one frame may leak through.
    const float gameTime = Controller().GameTime();
    const double scaled = Now();
    rt->StepSeconds(2);
    EXPECT_TRUE(Controller().IsPaused());
    EXPECT_FALSE(engine::Physics::autoSimulation());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_EQ(Controller().GameTime(), gameTime) << "game time stands";
    EXPECT_EQ(Now(), scaled) << "so does the engine's scaled clock";
    EXPECT_EQ(w.body->position(), halfway) << "the dodge waits";
    EXPECT_EQ(w.state, State::Dodging);

    Press(*Settings().closeButton);
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_TRUE(engine::Physics::autoSimulation());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    ASSERT_TRUE(StepUntil([&] { return w.state == State::Idle; }, 1));
    // The end point is measured from the start at z = -4, not from the place of the pause. A dodge
    // that began anew on resume would overshoot it, and one that was dropped would fall short.
    EXPECT_NEAR(w.body->position().z, -4 + w.dodge.movementDistance, 1e-3f)
        << "the dodge went on from where it stood and ended where it would have";
    EXPECT_GT(Controller().GameTime(), gameTime);
}

TEST_F(SettingsAndPause, EscPausesAndResumesAndTheDeathDelayWaitsOutThePause) {
    PlayerController& w = Warrior();
    w.TakeDamage(w.Health());
    // The two clocks are noted together so that the end can compare them: the scaled one stands
    // still during the pause, the unscaled one runs on.
    const double diedAt = Now();
    const double diedAtReal = rt->time().unscaledTime;
    // Part of the delay passes before the pause, so the test also shows that this part is kept and
    // that the delay doesn't start again on resume.
    rt->StepSeconds(1);
    PressKey(*rt, engine::KeyCode::Escape);
    ASSERT_TRUE(PauseButton().IsHolding());
    ASSERT_TRUE(Settings().IsOpen());
    rt->StepSeconds(5);
    EXPECT_FALSE(EndScreen().IsOpen()) << "the death delay runs on game time";

    PressKey(*rt, engine::KeyCode::Escape);
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_FALSE(PauseButton().IsHolding());
    ASSERT_TRUE(StepUntil([&] { return EndScreen().IsOpen(); }, w.deathDelay));
    // The screen is looked for once per frame, so it may be seen up to one frame of 1/60 s late.
    // The tiny addition covers rounding.
    EXPECT_NEAR(Now() - diedAt, w.deathDelay, 1.0 / 60 + 1e-6)
        << "the delay counted only the game's time, none of the pause";
    // Real time must hold the whole delay plus the five paused seconds, which proves that the
    // pause did take place in between.
    EXPECT_GT(rt->time().unscaledTime - diedAtReal, w.deathDelay + 5);
}

TEST_F(SettingsAndPause, APauseBegunDuringAHitStopResumesAtFullSpeed) {
    PlayerController& w = Warrior();
    w.TakeDamage(w.Health());  // the death's hit stop holds the time scale down
    // Below half speed the hit stop is surely running when Esc comes, which is the case this test
    // is about.
    ASSERT_LT(engine::Time::timeScale(), 0.5f);
    PressKey(*rt, engine::KeyCode::Escape);
    ASSERT_TRUE(PauseButton().IsHolding());
    rt->StepSeconds(1);  // the stop ends under the pause, which it leaves alone
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // The scale was already lowered when the pause began. Putting back the value found at that
    // moment would leave the game slow for good, since the hit stop that would have raised it has
    // ended.
    PressKey(*rt, engine::KeyCode::Escape);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "not the stop's slow motion";
}

TEST_F(SettingsAndPause, APauseOverTheEndScreenLeavesTheScreensPauseWhenItResumes) {
    Die();
    ASSERT_TRUE(Controller().IsPaused());

    PressKey(*rt, engine::KeyCode::Escape);
    ASSERT_TRUE(Settings().IsOpen());
    // The end screen already holds the controller paused, and the settings now add their own hold
    // by stopping the time scale. Closing them must take away only that second hold.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    Press(*Settings().closeButton);
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_TRUE(EndScreen().IsOpen());
    EXPECT_TRUE(Controller().IsPaused()) << "the end screen still holds the game";
    EXPECT_FALSE(engine::Physics::autoSimulation());
    // The time scale is back at 1 while the controller stays paused and physics stays off, so a
    // scale of 1 alone doesn't mean that the game is running.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // The end screen's own way in: the settings open over it, and back leads to it again.
    engine::Transform* button = EndScreen().transform().Find("Settings");
    ASSERT_NE(button, nullptr);
    Press(*button->GetComponent<Quillmere::SmartButton>());
    ASSERT_TRUE(Settings().IsOpen());
    EXPECT_EQ(CloseLabel(), "BACK");
    // On this path the pause button takes no hold, so closing the settings has nothing to resume
    // and just uncovers the end screen.
    EXPECT_FALSE(PauseButton().IsHolding());
    Press(*Settings().closeButton);
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_TRUE(EndScreen().IsOpen());
    EXPECT_TRUE(Controller().IsPaused());
}

TEST_F(SettingsAndPause, EachSettingIsAppliedAtOnceAndKeptForTheNextRunAndTheNextStart) {
    engine::CameraRig* rig = engine::CameraRig::main();
    ASSERT_NE(rig, nullptr);
    // These are the values before any tap; each later check is a change from them.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    Press(*PauseButton().button);
    UI_Settings& s = Settings();
    rt->Steps(2);
    EXPECT_EQ(PlayerSettings::Load(), PlayerSettings{}) << "opening the screen changes nothing";
    EXPECT_TRUE(s.highFrameRateToggle->isOn());
    EXPECT_FALSE(s.lowFrameRateToggle->isOn());
    EXPECT_TRUE(s.soundToggle->isOn());
    // Each tap takes off a tenth: 1.0, then 0.9, then 0.8, shown as 80%.
    Press(*s.volumeDownButton);
    Press(*s.volumeDownButton);
    EXPECT_NEAR(engine::AudioListener::volume(), 0.8f, 1e-6f);
    EXPECT_EQ(s.volumeText->text(), "80%");
    Press(*s.soundToggle);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0) << "sound off is silence";
    EXPECT_FALSE(s.soundToggle->isOn());
    Press(*s.cameraShakeToggle);
    EXPECT_FALSE(rig->shakesAllowed());
    EXPECT_EQ(rig->Shake(1, 1), 0);
    Press(*s.hapticsToggle);
    EXPECT_FALSE(engine::HapticsFeedback::enabled());
    Press(*s.damageNumbersToggle);
    Press(*s.lowFrameRateToggle);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // The two frame rate toggles act as a pair: turning the low one on turns the high one off
    // without a tap of its own.
    EXPECT_TRUE(s.lowFrameRateToggle->isOn());
    EXPECT_FALSE(s.highFrameRateToggle->isOn());
    Press(*s.closeButton);

    // Damage numbers off: a dash into an enemy hits it and shows no number.
    NoSwings();
    PlaceWarrior({0, 0, -6});
    // The enemy stands four units straight ahead, so the same upward swipe that dodges in an empty
    // arena becomes a dash attack here.
    SentinelEnemy& enemy = PlaceEnemy({0, 0, -2});
    const float before = enemy.Health();
    Swipe({0, 200});
    rt->StepSeconds(0.6);
    EXPECT_LT(enemy.Health(), before) << "the dash struck";
    EXPECT_TRUE(engine::FindObjectsOfType<UI_Damage>().empty());

    // The volume is still 0.8 although the listener is at 0. Sound off is stored apart from the
    // level, so the level isn't lost.
    const PlayerSettings expected{false, 0.8f, false, false, false, 30};
    EXPECT_EQ(PlayerSettings::Load(), expected) << "stored as it was changed";

    // The next run: the scene loads again and the controller sets its frame rate as it starts.
    const engine::Ref<PlayerController> first(Warrior());
    engine::SceneManager::LoadScene(content::kGameScene);
    // Waiting for a controller alone would succeed at once with the old one. The reference turns
    // false when the old warrior is destroyed, and only then does PlayerController::i mean the new
    // scene's warrior.
    ASSERT_TRUE(StepUntil([&] { return !first && PlayerController::i; }, 1));
    rt->Steps(2);
    // The same checks serve after the scene reload and after the restart, so both ways of starting
    // must apply all the stored settings without the settings screen being opened.
    const auto applied = [&] {
        EXPECT_EQ(engine::Application::targetFrameRate(), 30);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
        EXPECT_FALSE(engine::HapticsFeedback::enabled());
        ASSERT_NE(engine::CameraRig::main(), nullptr);
        EXPECT_FALSE(engine::CameraRig::main()->shakesAllowed());
        EXPECT_FALSE(Controller().worldSpace->damageNumbers->enabled());
    };
    applied();

    // The next start of the app: a new runtime on the same preferences.
    prefs.clear();
    Shutdown();
    Boot();
    SplashGone();
    applied();
    Press(*PauseButton().button);
    // Current() gives the values that the screen itself holds, so the controls must agree with
    // what was stored and not just with what the engine applies.
    EXPECT_EQ(Settings().Current(), expected);
    EXPECT_FALSE(Settings().soundToggle->isOn());
    EXPECT_TRUE(Settings().lowFrameRateToggle->isOn());
    EXPECT_EQ(Settings().volumeText->text(), "80%");
    Press(*Settings().closeButton);
}

TEST_F(SettingsAndPause, StoredValuesThatNoSettingCanTakeFallBackToTheirDefaults) {
    // A cap of 45 is neither of the two rates offered, and 7 is neither on nor off.
    prefs = {{PlayerSettings::SAVE_FrameRateCap, 45}, {PlayerSettings::SAVE_SoundOn, 7}};
    Shutdown();
    // These two are written between Shutdown and Boot, so that the new runtime meets them as
    // values left by an earlier run. The volume of 3 is out of range, while the 0 for the camera
    // shake is valid.
    engine::PlayerPrefs::SetFloat(PlayerSettings::SAVE_SoundVolume, 3.0f);
    engine::PlayerPrefs::SetInt(PlayerSettings::SAVE_CameraShake, 0);
    Boot();
    const PlayerSettings loaded = PlayerSettings::Load();
    EXPECT_EQ(loaded.frameRateCap, 60);
    EXPECT_TRUE(loaded.soundOn);
    EXPECT_FLOAT_EQ(loaded.soundVolume, 1);
    EXPECT_FALSE(loaded.cameraShake) << "a good value next to bad ones is kept";
    // The cap applied at startup is checked as well as the loaded one: the bad 45 must not reach
    // the engine.
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

}  // namespace
}  // namespace fighttest
