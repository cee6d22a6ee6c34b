/*
 * Checks a game controller's run life cycle: when it counts as running, how it counts runs, which
 * version keys it stores, and how its game time drives a timer. The fixture joins the controller
 * to a preferences store under a temporary directory, and tests that need a run emplace gameState
 * themselves before calling StartGame. Auto-simulation, the preferences and the controller
 * instance are process-wide, so the fixture puts the first two back when a test ends.
 */
#include "src/game/BaseGameController.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/game/GameTimer.h"
#include "src/persistence/PlayerPrefsController.h"
#include "tests/support/TestSupport.h"

namespace Quillmere {
namespace {

struct BaseGameControllerTest : ::testing::Test {
    quill::test::TempDir dir;
    engine::Runtime rt;
    PlayerPrefsController store;
    BaseGameController* gc = nullptr;

    // The data path is set before a test touches a key, so that stored values land in the
    // temporary directory.
    BaseGameControllerTest() {
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.str());
        gc = &engine::GameObject::Create("controller").AddComponent<BaseGameController>();
        gc->saveGame = &store;
    }
    // Pausing switches off physics auto-simulation for the whole process, so a test that stopped
    // while paused would hand that on to the next one. The preferences are closed here because
    // this body runs before the members are destroyed, while the directory still exists.
    ~BaseGameControllerTest() override {
        engine::Physics::SetAutoSimulation(true);
        engine::PlayerPrefs::Close();
    }
};

TEST_F(BaseGameControllerTest, RunsOnlyWhileAStartedUnpausedStateExists) {
    EXPECT_EQ(BaseGameController::gameController, nullptr) << "only the game's controller sets it";
    EXPECT_EQ(AbstractGameController::instance, gc);
    EXPECT_TRUE(gc->IsNotRunning());
    EXPECT_EQ(gc->GameTime(), 0.0f);
    gc->SetGameTime(3);
    EXPECT_EQ(gc->GameTime(), 0.0f) << "no state to keep it in";

    // A state alone does not make a run; StartGame must follow.
    gc->gameState.emplace();
    EXPECT_TRUE(gc->IsNotRunning());
    gc->StartGame();
    EXPECT_TRUE(gc->IsRunning());
    gc->PauseGame();
    EXPECT_TRUE(gc->IsNotRunning());
    EXPECT_FALSE(engine::Physics::autoSimulation());
    gc->UnpauseGame();
    EXPECT_TRUE(gc->IsRunning());
    EXPECT_TRUE(engine::Physics::autoSimulation());
}

TEST_F(BaseGameControllerTest, StartGameCountsRunsAndMarksOnlyTheFirst) {
    gc->gameState.emplace();
    gc->StartGame();
    EXPECT_EQ(store.GetInt("RunCounter", 0), 1);
    EXPECT_TRUE(gc->IsFirstRun);
    // The second start takes the stored counter from 1 to 2, which clears the first-run flag.
    gc->StartGame();
    EXPECT_EQ(store.GetInt("RunCounter", 0), 2);
    EXPECT_FALSE(gc->IsFirstRun);
}

TEST_F(BaseGameControllerTest, VersionKeysAreStoredOnFirstReadAndCompareWithTheAppVersion) {
    const std::string& version = engine::Application::version();
    // The three calls differ by what is stored: the first writes the first-version key and answers
    // true, the second finds no last version, writes it and answers false, and the third compares
    // equal.
    EXPECT_TRUE(gc->HasLatestSaveGame()) << "a fresh store";
    EXPECT_EQ(store.GetString("FirstTimeAppVersion", ""), version);
    EXPECT_FALSE(store.HasKey("LastAppVersion"));
    EXPECT_FALSE(gc->HasLatestSaveGame()) << "the next call stores the last version";
    EXPECT_EQ(store.GetString("LastAppVersion", ""), version);
    EXPECT_TRUE(gc->HasLatestSaveGame());
    store.SetString("LastAppVersion", "0.0.1");
    EXPECT_FALSE(gc->HasLatestSaveGame());
    gc->SaveVersionInfo();
    EXPECT_TRUE(gc->HasLatestSaveGame());

    // The stored first version wins over the running one.
    store.SetString("FirstTimeAppVersion", "0.0.9");
    EXPECT_EQ(gc->FirstVersion(), "0.0.9");
}

TEST_F(BaseGameControllerTest, AGameTimerRunsOnTheRunsGameTimeOnly) {
    GameTimer timer(2);
    gc->gameState.emplace();
    // Started at game time 5 with a length of 2, the timer is due at 7, so 6.9 is too early and
    // 7.1 is done.
    gc->SetGameTime(5);
    timer.Start();
    rt.StepSeconds(10);  // engine time passes, game time does not
    EXPECT_FALSE(timer.IsDone());
    gc->SetGameTime(6.9f);
    EXPECT_FALSE(timer.IsDone());
    gc->SetGameTime(7.1f);
    EXPECT_TRUE(timer.IsDone());

    // With the controller gone the timer must still be readable, and it reports zero.
    engine::Object::DestroyImmediate(gc->gameObject());
    EXPECT_EQ(AbstractGameController::instance, nullptr);
    EXPECT_EQ(timer.CurrentTime(), 0.0f);
}

}  // namespace
}  // namespace Quillmere
