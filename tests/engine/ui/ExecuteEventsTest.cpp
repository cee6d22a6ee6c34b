/*
 * Checks which components ExecuteEvents delivers an event to, how it climbs the transform
 * hierarchy, and how it copes with handlers that throw, vanish or get the wrong kind of event
 * record. Handlers append to the shared `calls` list, so a test can compare what a call returned
 * with which handlers really ran. The callback in the click handler lets a test change the scene
 * halfway through a dispatch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ExecuteEvents.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Shared by the handlers of all tests, so the fixture empties it before each one.
std::vector<std::string> calls;

// Logs "<object>:<tag>" for every click it receives; `onClick` lets a case act mid-dispatch.
class ClickLog : public Behaviour, public IPointerClickHandler {
public:
    std::string tag = "click";
    std::function<void()> onClick;
    void OnPointerClick(PointerEventData&) override {
        // Logged before the callback runs, so the entry is there even if the callback throws or
        // destroys this component.
        calls.push_back(gameObject().name() + ":" + tag);
        if (onClick) onClick();
    }
};

// A handler that is a plain component, without an enabled switch.
class PlainClickLog : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override {
        calls.push_back(gameObject().name() + ":plain");
    }
};

class SubmitLog : public Behaviour, public ISubmitHandler {
public:
    void OnSubmit(BaseEventData& data) override {
        calls.push_back(gameObject().name() + ":submit");
        // Leaves a mark on the record that the caller can read afterwards through `used()`.
        data.Use();
    }
};

struct ExecuteEventsTest : ::testing::Test {
    Runtime rt;
    // Needs no event system, since the tests call ExecuteEvents directly.
    PointerEventData data{nullptr};
    ExecuteEventsTest() { calls.clear(); }

    // Answers whether `go` had a handler to run, not whether the handler succeeded. `go` may be
    // null, which gives false.
    bool Click(GameObject* go) {
        return ExecuteEvents::Execute<IPointerClickHandler>(go, data,
                                                            ExecuteEvents::pointerClickHandler);
    }
};

TEST_F(ExecuteEventsTest, ExecuteReachesEveryEnabledHandlerOfTheObjectOnly) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& go = GameObject::Create("go", &parent.transform());
    // An enabled handler on the parent that must stay silent: Execute, unlike ExecuteHierarchy,
    // does not climb.
    parent.AddComponent<ClickLog>();
    go.AddComponent<ClickLog>().tag = "first";
    go.AddComponent<ClickLog>().SetEnabled(false);
    go.AddComponent<PlainClickLog>();
    go.AddComponent<ClickLog>().tag = "last";

    EXPECT_TRUE(Click(&go));
    // Handlers run in the order their components were added, with the disabled one left out.
    EXPECT_THAT(calls, ElementsAre("go:first", "go:plain", "go:last"));
}

TEST_F(ExecuteEventsTest, NothingToHandleAnswersFalse) {
    GameObject& onlyDisabled = GameObject::Create("disabled");
    onlyDisabled.AddComponent<ClickLog>().SetEnabled(false);
    GameObject& inactive = GameObject::Create("inactive");
    // This handler cannot be disabled itself, so the inactive object alone must keep it from being
    // called.
    inactive.AddComponent<PlainClickLog>();
    inactive.SetActive(false);
    GameObject& otherKind = GameObject::Create("other");
    otherKind.AddComponent<SubmitLog>();

    // The cast gives all list elements the same type; a bare nullptr would stop the compiler from
    // deducing the type of the list.
    for (GameObject* go : {&onlyDisabled, &inactive, &otherKind, static_cast<GameObject*>(nullptr)})
        EXPECT_FALSE(Click(go)) << (go ? go->name() : "null");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ExecuteEventsTest, HierarchyStopsAtTheFirstObjectUpTheChainThatHandles) {
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root.transform());
    GameObject& leaf = GameObject::Create("leaf", &mid.transform());
    root.AddComponent<ClickLog>();
    ClickLog& midLog = mid.AddComponent<ClickLog>();
    // A disabled handler does not count as handling, so the search passes `mid` and goes on to
    // `root`.
    midLog.SetEnabled(false);

    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&leaf), &root);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(
                  &leaf, data, ExecuteEvents::pointerClickHandler),
              &root);
    // One entry after two calls: GetEventHandler only finds the object, while ExecuteHierarchy
    // also runs the handler.
    EXPECT_THAT(calls, ElementsAre("root:click"));

    calls.clear();
    // Now the nearer object handles the click, and `root` no longer receives it.
    midLog.SetEnabled(true);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&leaf), &mid);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(
                  &leaf, data, ExecuteEvents::pointerClickHandler),
              &mid);
    EXPECT_THAT(calls, ElementsAre("mid:click"));

    // With no submit handler anywhere up the chain, both the search and the dispatch answer null.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<ISubmitHandler>(&leaf), nullptr);
    EXPECT_EQ(
        ExecuteEvents::ExecuteHierarchy<ISubmitHandler>(&leaf, data, ExecuteEvents::submitHandler),
        nullptr);
}

TEST_F(ExecuteEventsTest, HandlersDestroyedOrDisabledDuringDispatchAreSkipped) {
    GameObject& go = GameObject::Create("go");
    ClickLog& first = go.AddComponent<ClickLog>();
    ClickLog& second = go.AddComponent<ClickLog>();
    ClickLog& third = go.AddComponent<ClickLog>();
    second.tag = "second";
    third.tag = "third";
    // Runs while `second` and `third` are still waiting for their turn. Whether a handler is alive
    // and enabled must therefore be judged right before its call, not just when the dispatch
    // begins.
    first.onClick = [&] {
        Object::DestroyImmediate(&second);
        third.SetEnabled(false);
    };
    // Still true, because the first handler did run.
    EXPECT_TRUE(Click(&go));
    EXPECT_THAT(calls, ElementsAre("go:click"));
}

TEST_F(ExecuteEventsTest, AHandlerMayDestroyItsOwnObjectAndTheChainAboveIt) {
    GameObject& root = GameObject::Create("root");
    GameObject& leaf = GameObject::Create("leaf", &root.transform());
    ClickLog& log = leaf.AddComponent<ClickLog>();
    leaf.AddComponent<ClickLog>().tag = "after";
    // Destroying `root` takes its child `leaf` along, and with it the second handler still to be
    // called. The dispatch must neither run "after" nor return a pointer to the destroyed object.
    log.onClick = [&] { Object::DestroyImmediate(&root); };

    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(
                  &leaf, data, ExecuteEvents::pointerClickHandler),
              nullptr)
        << "the handling object no longer exists";
    EXPECT_THAT(calls, ElementsAre("leaf:click"));
}

TEST_F(ExecuteEventsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GameObject& go = GameObject::Create("go");
    // The exception must not leave Execute: its message goes to the log, the next handler runs,
    // and the event still counts as handled.
    go.AddComponent<ClickLog>().onClick = [] { throw std::runtime_error("handler failed"); };
    go.AddComponent<ClickLog>().tag = "after";
    EXPECT_TRUE(Click(&go));
    EXPECT_THAT(calls, ElementsAre("go:click", "go:after"));
    EXPECT_TRUE(log.Contains("handler failed"));
}

TEST_F(ExecuteEventsTest, APointerEventWithTheWrongRecordIsRefused) {
    LogCapture log;
    GameObject& go = GameObject::Create("go");
    go.AddComponent<ClickLog>();
    // A base record lacks the pointer data that a click handler takes by reference, so the
    // dispatch has to check the type before calling.
    BaseEventData plain(nullptr);
    ExecuteEvents::Execute<IPointerClickHandler>(&go, plain, ExecuteEvents::pointerClickHandler);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains("Invalid type of event data"));

    // The same record suits a submit handler, which takes the base type. It is passed by
    // reference, so the handler's Use() shows in `plain`.
    go.AddComponent<SubmitLog>();
    ExecuteEvents::Execute<ISubmitHandler>(&go, plain, ExecuteEvents::submitHandler);
    EXPECT_THAT(calls, ElementsAre("go:submit"));
    EXPECT_TRUE(plain.used());
}

}  // namespace
