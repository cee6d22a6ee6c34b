/*
 * Checks how one scene replaces another: at once by a call between frames, at the end of a frame
 * when asked for inside Update, over several frames as an async operation, and awaited by a
 * coroutine. Both registered scenes are builder callbacks that make one object with a Recorder,
 * which writes its lifecycle calls into a shared journal, and a sceneLoaded listener adds a line
 * of its own. The order of those lines shows when a load happened, so tests clear the journal
 * after their setup and compare only what the load itself wrote.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using quill::test::Journal;
using quill::test::Recorder;
using ::testing::ElementsAre;

namespace {

struct SceneTest : ::testing::Test {
    Journal journal;  // outlives the runtime, whose teardown still reports
    Runtime rt;
    SceneTest() {
        // Registration order gives the build index: Splash becomes 0 and MainGame 1, which
        // LoadScene(1) and buildIndex() below depend on.
        rt.RegisterScene("Splash", [this](Scene&) {
            GameObject::Create("logo").AddComponent<Recorder>(journal);
        });
        rt.RegisterScene("MainGame", [this](Scene&) {
            GameObject::Create("arena").AddComponent<Recorder>(journal);
        });
        SceneManager::sceneLoaded().AddListener(
            [this](Scene& s) { journal.push_back("loaded " + s.name()); });
    }
    std::string Active() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(SceneTest, LoadReplacesTheSceneAndKeepsObjectsMarkedToSurvive) {
    GameObject& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Recorder>(journal);
    Object::DontDestroyOnLoad(keeper);
    GameObject& doomed = GameObject::Create("doomed");
    doomed.AddComponent<Recorder>(journal);
    // Drops the Awake and OnEnable lines of the two objects just made.
    journal.clear();

    EXPECT_TRUE(SceneManager::LoadScene("Splash"));
    EXPECT_EQ(Active(), "Splash");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    // The old scene is torn down before the new one is built, and the event comes last. The keeper
    // has no line at all: a load neither disables nor re-enables it.
    EXPECT_THAT(journal, ElementsAre("doomed:OnDisable", "doomed:OnDestroy", "logo:Awake",
                                     "logo:OnEnable", "loaded Splash"));
    journal.clear();
    rt.Step();
    // Start waits for the first frame, so the keeper, though made before the load, gets its call
    // together with the logo.
    EXPECT_EQ(quill::test::Only(journal, "Start").size(), 2u) << "the keeper and the logo";

    EXPECT_TRUE(SceneManager::LoadScene(1));
    EXPECT_EQ(Active(), "MainGame");
    EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(keeper.scene(), &rt.persistentScene());
    // The keeper now counts in the persistent scene, which leaves the arena as the only root here.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndTheActiveSceneStays) {
    SceneManager::LoadScene("Splash");
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(7));
    AsyncOperation op = SceneManager::LoadSceneAsync("Nowhere");
    // A refused async load is finished from the start, without a frame step, so only succeeded()
    // tells it from a good one.
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.succeeded());
    EXPECT_EQ(Active(), "Splash");
    EXPECT_THAT(log.messages(LogType::Error),
                ElementsAre("Scene 'Nowhere' is not registered; the active scene 'Splash' stays",
                            "Scene number 7 is not registered; the active scene 'Splash' stays",
                            "Scene 'Nowhere' is not registered; the active scene 'Splash' stays"));
}

// Loads a scene from inside Update, the way a game's flow does.
class Loader : public Behaviour {
public:
    std::string target;
    // Not owned, and used unchecked once a target is set, so it must be assigned first.
    Journal* journal = nullptr;
    void Update() override {
        if (target.empty()) return;
        // The exchange empties target before the load, so one assignment asks for one load. The
        // line written afterwards shows that the old scene, and this component in it, live on
        // until the frame ends.
        SceneManager::LoadScene(std::exchange(target, {}));
        journal->push_back("still in " + SceneManager::GetActiveScene().name());
    }
};

TEST_F(SceneTest, LoadDuringAFrameHappensAtTheEndOfThatFrame) {
    SceneManager::LoadScene("Splash");
    Loader& loader = GameObject::Create("loader").AddComponent<Loader>();
    loader.journal = &journal;
    loader.target = "MainGame";
    journal.clear();
    rt.Step();
    // The swap follows LateUpdate, so the logo completes its whole frame. The arena has no Start
    // line yet, because that belongs to the next frame.
    EXPECT_THAT(journal, ElementsAre("logo:Start", "logo:Update", "still in Splash",
                                     "logo:LateUpdate", "logo:OnDisable", "logo:OnDestroy",
                                     "arena:Awake", "arena:OnEnable", "loaded MainGame"));
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6);
    // 6 frames of 1/60 s make 0.1 s, counted from the swap and not from the start of the runtime.
    rt.Steps(6);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-5);
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverFramesAndWaitsForActivation) {
    SceneManager::LoadScene("Splash");
    AsyncOperation op = SceneManager::LoadSceneAsync("MainGame");
    op.SetAllowSceneActivation(false);
    int completions = 0;
    op.completed().AddListener([&] { ++completions; });
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(op.progress(), 0.0f);
    rt.Steps(3);
    // With activation held back, progress stops at 0.9 and the old scene stays, however ready the
    // new one is.
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_EQ(Active(), "Splash");
    op.SetAllowSceneActivation(true);
    rt.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.succeeded());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(Active(), "MainGame");
    EXPECT_EQ(completions, 1);
}

// Awaits an asynchronous load from a routine that survives the load.
class Flow : public Behaviour {
public:
    bool arrived = false;
    Routine Go() {
        co_await SceneManager::LoadSceneAsync("MainGame");
        arrived = SceneManager::GetActiveScene().name() == "MainGame";
    }
};

TEST_F(SceneTest, RoutineCanAwaitAnAsyncLoad) {
    GameObject& flowObject = GameObject::Create("flow");
    // The load destroys the objects of the active scene, so without this flow would be gone before
    // the last line reads it.
    Object::DontDestroyOnLoad(flowObject);
    Flow& flow = flowObject.AddComponent<Flow>();
    flow.StartCoroutine(flow.Go());
    rt.Steps(4);
    EXPECT_TRUE(flow.arrived);
}

}  // namespace
