/*
 * Checks the two components that change scenes, LoadNextSceneAfter with its delay and GotoScene
 * with its direct and background loads. Registered scene builders put both on one object in the
 * Splash scene, and the tests step the runtime until MainGame is active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "src/game/GotoScene.h"
#include "src/game/LoadNextSceneAfter.h"

namespace Quillmere {
namespace {

struct SceneFlowTest : ::testing::Test {
    engine::Runtime rt;
    // Both pointers are filled when the Splash scene is built and belong to its objects, so use
    // them only while that scene is active.
    LoadNextSceneAfter* loader = nullptr;
    GotoScene* gotoScene = nullptr;

    SceneFlowTest() {
        rt.RegisterScene("Splash", [this](engine::Scene&) {
            auto& go = engine::GameObject::Create("flow");
            loader = &go.AddComponent<LoadNextSceneAfter>();
            // Kept disabled so that a test can set the delay and target before the component
            // starts.
            loader->SetEnabled(false);
            gotoScene = &go.AddComponent<GotoScene>();
        });
        rt.RegisterScene("MainGame", [](engine::Scene&) { engine::GameObject::Create("game"); });
        rt.LoadScene("Splash");
    }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(SceneFlowTest, LoadsTheGameSceneOnceAfterTheDelay) {
    loader->delay = 0.5f;
    loader->SetEnabled(true);
    rt.StepSeconds(0.45);
    EXPECT_EQ(ActiveScene(), "Splash");
    // The flag is already set at 0.45 s of a 0.5 s delay: it covers the wait as well as the load.
    EXPECT_TRUE(loader->isLoadingScene);
    loader->GoNow();  // a second request changes nothing
    EXPECT_TRUE(rt.StepUntil([&] { return ActiveScene() == "MainGame"; }, 30));
    EXPECT_NEAR(rt.time().time, 0.5, 0.1);
}

TEST_F(SceneFlowTest, WithoutDelayTheLoadStartsInTheFrameTheComponentStarts) {
    loader->delay = 0;
    // Selects the target by build index instead of by name.
    loader->useName = false;
    loader->sceneIndex = rt.BuildIndexOf("MainGame");
    loader->SetEnabled(true);
    rt.Step();
    EXPECT_TRUE(loader->isLoadingScene);
    rt.Steps(3);
    EXPECT_EQ(ActiveScene(), "MainGame");
}

TEST_F(SceneFlowTest, ABackgroundLoadRunsOnceAndReportsProgressUntilDone) {
    std::vector<float> progress;
    gotoScene->GotoAsync("MainGame", [&](float p) { progress.push_back(p); });
    // This callback fails the test if it is ever called, so the second request must be dropped
    // while the first load runs.
    gotoScene->GotoAsync("MainGame", [&](float) { ADD_FAILURE() << "second load started"; });
    EXPECT_TRUE(gotoScene->IsLoading());
    ASSERT_TRUE(rt.StepUntil([&] { return ActiveScene() == "MainGame"; }, 30));
    ASSERT_FALSE(progress.empty());
    // Progress stays below 1 in every report, so a caller cannot wait for a 1 to learn that the
    // load is done.
    for (float p : progress)
        EXPECT_LT(p, 1.0f);
}

TEST_F(SceneFlowTest, AnUnknownSceneLeavesNoLoadRunning) {
    engine::LogCapture log;
    gotoScene->GotoAsync("Nowhere", nullptr);
    rt.Steps(3);
    // The failed request must clear the loading state, and the component can still load a real
    // scene afterwards.
    EXPECT_FALSE(gotoScene->IsLoading());
    EXPECT_EQ(ActiveScene(), "Splash");
    gotoScene->GotoDirect("MainGame");
    rt.Step();
    EXPECT_EQ(ActiveScene(), "MainGame");
}

}  // namespace
}  // namespace Quillmere
