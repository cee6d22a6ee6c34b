// The real scenes, booted headless the way the app boots them: the splash hands over to the game
// scene, whose controller sets up the run once the framework is up, and saves when it should.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/core/CoreAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "src/core/Core.h"
#include "src/core/Settings.h"
#include "src/game/GameController.h"
#include "src/game/UIController.h"
#include "src/input/QuillputModule.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/SaveGameManager.h"
#include "src/ui/UI_Fillbar.h"
#include "src/game/SplashScreenFade.h"
#include "tests/support/LocalClock.h"
#include "tests/support/TestSupport.h"

namespace {

using Quillmere::BaseGameController;
using Quillmere::Core;
using Quillmere::GameController;

// Sessions opened by one test share its directory and settings file, so a second boot can find
// what the first one saved.
struct GameFlowTest : ::testing::Test {
    quill::test::TempDir dir;
    quill::test::LocalClock clock;
    // Built from dir, so it has to be declared after it: members are initialised in declaration
    // order.
    std::string settingsFile = (dir / "settings.json").string();

    GameFlowTest() {
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.str());
        const std::string mask = "GameFlow";
        // key1 is generated from the same mask that is stored as key2, so the two belong together.
        // The stream closes with the statement, before a session loads the file.
        std::ofstream(settingsFile) << R"({"storage": {"key1": ")"
                                    << Quillmere::AESEncryption::GenerateKeyMaterial(mask)
                                    << R"(", "key2": ")" << mask << R"("}})";
    }

    // One app session: settings, Core, the first scene; the caller steps and quits.
    struct Session {
        // Destroyed after the destructor's body has run, so the scenes are still alive while the
        // quit is announced.
        engine::Runtime rt;
        // The order counts: state is reset, Core is configured from the settings, and the scenes
        // are registered before the first one is loaded by name.
        explicit Session(const std::string& settingsFile) {
            // A new process, as far as the app's state goes (the last session quit).
            engine::Application::ResetForTests();
            content::ConfigureCore(Quillmere::Settings::Load(settingsFile));
            content::RegisterAll(rt);
            // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded and the
            // test goes on.
            EXPECT_TRUE(engine::SceneManager::LoadScene(content::kFirstScene));
        }
        // The preferences are closed after the quit notice, so they are still open to whatever
        // runs on quitting.
        ~Session() {
            engine::Application::NotifyQuitting();
            engine::PlayerPrefs::Close();
        }
        bool InGame() { return engine::SceneManager::GetActiveScene().name() == content::kGameScene; }
    };
};

TEST_F(GameFlowTest, SplashHandsOverAfterThreeSecondsAndTheControllerStartsTheRunOnceCoreIsUp) {
    Session app(settingsFile);
    ASSERT_TRUE(content::CoreAsset().IsInitialized());
    EXPECT_TRUE(Quillmere::SplashScreenFade::HasInstance());
    // Stops 0.1 s short of the three-second handover, so a splash that ends early is caught here
    // and a late one by the time check below.
    app.rt.StepSeconds(2.9);
    EXPECT_FALSE(app.InGame());
    ASSERT_TRUE(app.rt.StepUntil([&] { return app.InGame(); }, 30));
    EXPECT_NEAR(app.rt.time().time, 3.0, 0.1);

    app.rt.Step();  // the game scene's Start
    GameController* gc = BaseGameController::gameController;
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(BaseGameController::instance, gc);
    EXPECT_TRUE(gc->IsStarted()) << "Core was up, so the run starts from the controller's Start";
    EXPECT_TRUE(gc->IsRunning());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    // Both stores: the framework's encrypted store as the save game, the preferences apart.
    EXPECT_EQ(gc->saveGame, &content::SaveManager()->secure);
    ASSERT_NE(gc->preferences, nullptr);
    EXPECT_NE(gc->preferences, gc->saveGame);
    EXPECT_TRUE(content::SaveManager()->EnableSaveGame());
    ASSERT_TRUE(gc->quillputModule);
    EXPECT_EQ(gc->quillputModule->gameController().get(), gc);
    const auto& handlers = content::SaveManager()->DataHandlers();
    // The entry must exist and also hold a handler, since an entry can stay in the list with a
    // null one.
    EXPECT_TRUE(std::any_of(handlers.begin(), handlers.end(),
                            [](const auto& h) { return h.first == "Game" && h.second; }));

    // The splash fades out over a second and is gone; game time runs with the frames.
    const float before = gc->GameTime();
    // 1.2 s outlasts the one-second fade, and the same stretch measures the game clock, which must
    // advance by 1.2 s give or take 0.05.
    app.rt.StepSeconds(1.2);
    EXPECT_FALSE(Quillmere::SplashScreenFade::HasInstance());
    EXPECT_NEAR(gc->GameTime() - before, 1.2f, 0.05f);

    // The HUD's health bar follows the value it is given.
    Quillmere::FloatEvent health;
    ASSERT_TRUE(gc->uiController && gc->uiController->healthBar);
    gc->uiController->healthBar->Initialize(health);
    health.Invoke(0.25f);
    // An exact comparison is fine because 0.25 has an exact float representation.
    EXPECT_EQ(gc->uiController->healthBar->image->fillAmount(), 0.25f);

    gc->PauseGame();
    const float paused = gc->GameTime();
    app.rt.StepSeconds(1);
    // Exact on purpose: a paused clock may not creep at all during the second stepped above.
    EXPECT_EQ(gc->GameTime(), paused);
    EXPECT_TRUE(gc->IsNotRunning());
}

TEST_F(GameFlowTest, PausingTheAppSavesTheGameKeysAndTheNextBootFindsThem) {
    {
        Session app(settingsFile);
        ASSERT_TRUE(app.rt.StepUntil([&] { return app.InGame(); }, 400));
        app.rt.Step();
        ASSERT_TRUE(BaseGameController::gameController->IsStarted());
        // The key must be missing before the pause, or finding it afterwards would not show that
        // the pause wrote it.
        EXPECT_FALSE(content::SaveManager()->secure.HasKey("LastAppVersion"));
        engine::Application::NotifyPause(true);
        engine::Application::NotifyPause(false);
        EXPECT_EQ(content::SaveManager()->secure.GetString("LastAppVersion", ""),
                  engine::Application::version());
    }
    // The inner scope has ended the first session, quit and closed preferences included, before
    // this one boots on the same directory.
    Session again(settingsFile);
    ASSERT_TRUE(content::CoreAsset().IsInitialized());
    // Read before a single step, with the splash still showing, so the value comes from the loaded
    // store and not from a new run.
    EXPECT_EQ(content::SaveManager()->secure.GetString("LastAppVersion", ""),
              engine::Application::version())
        << "the saved keys come back with the encrypted store";
}

TEST_F(GameFlowTest, APauseBeforeTheRunStartedSavesNothingFromTheController) {
    Session app(settingsFile);
    // One second in, the splash has two more to go, so the game scene's controller has not started
    // a run.
    app.rt.StepSeconds(1);
    engine::Application::NotifyPause(true);

    engine::Application::NotifyPause(false);
    EXPECT_FALSE(content::SaveManager()->secure.HasKey("LastAppVersion"));
}

TEST_F(GameFlowTest, TheGameScenesControllerLeavesTheSaveDataWithItsSceneAndANewOneTakesOver) {
    Session app(settingsFile);
    ASSERT_TRUE(app.rt.StepUntil([&] { return app.InGame(); }, 400));
    app.rt.Step();
    // The id is kept instead of the pointer: the first controller will be gone, and a later one
    // could be allocated at the same address.
    const auto first = BaseGameController::gameController->GetInstanceID();

    // Between the scenes no controller exists; saving then must not reach the one that died.
    engine::SceneManager::LoadScene(content::kSplashScene);
    app.rt.Steps(2);
    EXPECT_EQ(BaseGameController::gameController, nullptr);
    // Saving must still succeed with no controller to call.
    EXPECT_TRUE(content::SaveManager()->SaveGame());
    const auto& handlers = content::SaveManager()->DataHandlers();
    // Accepts either outcome, the "Game" entry removed or left with a null handler; what may not
    // remain is a handler of the old controller.
    EXPECT_TRUE(std::all_of(handlers.begin(), handlers.end(),
                            [](const auto& h) { return h.first != "Game" || !h.second; }));

    // The splash plays again from its start and hands over to a freshly built game scene.
    ASSERT_TRUE(app.rt.StepUntil([&] { return app.InGame(); }, 400));
    app.rt.Step();
    GameController* second = BaseGameController::gameController;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), first);
    EXPECT_TRUE(second->IsStarted());
    // The same call as between the scenes, but now with a running controller, so the game's keys
    // are expected in the store afterwards.
    EXPECT_TRUE(content::SaveManager()->SaveGame());
    EXPECT_EQ(content::SaveManager()->secure.GetString("LastAppVersion", ""),
              engine::Application::version());
}

TEST_F(GameFlowTest, AfterQuittingTheSaveManagerKeepsNoHandlerOfTheGoneScene) {
    {
        Session app(settingsFile);
        ASSERT_TRUE(app.rt.StepUntil([&] { return app.InGame(); }, 400));
        app.rt.Step();
        // Makes sure there was a controller to let go of, or the null handler checked after the
        // quit would prove nothing.
        ASSERT_NE(BaseGameController::gameController, nullptr);
    }  // the quit shuts Core down first; the scene dies after it, with the runtime
    ASSERT_EQ(Core::Instance(), nullptr);
    const auto& handlers = content::SaveManager()->DataHandlers();
    // Stricter than the check between scenes: here the "Game" entry itself must still be listed,
    // with its handler cleared.
    const auto game = std::find_if(handlers.begin(), handlers.end(),
                                   [](const auto& h) { return h.first == "Game"; });
    // Fatal, because the next line dereferences the iterator.
    ASSERT_NE(game, handlers.end());
    EXPECT_EQ(game->second, nullptr) << "the manager outlives the scene and must not call into it";
}

}  // namespace
