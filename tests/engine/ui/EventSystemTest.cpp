/*
 * Drives an EventSystem with scripted components and checks how it moves the selection, picks one
 * input module and orders raycast hits. The scripted components append to one shared list,
 * `calls`, so most expectations compare an exact sequence of callbacks and not just the final
 * state. Module tests set flags, advance a frame with `rt.Step()` and read the list. Sorting tests
 * skip the frame and call `RaycastAll` directly on hits prepared in a fixed raycaster.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Global because components created by the runtime write to it. It outlives a single test, so the
// fixture must empty it before the next one starts.
std::vector<std::string> calls;

// A raycaster with fixed priorities and camera that reports the hits it was given.
class FixedRaycaster : public BaseRaycaster {
public:
    Camera* camera = nullptr;
    // INT_MIN is the lowest int, so a raycaster left at its defaults can tie with another on
    // priority but not exceed it.
    int sortPriority = INT_MIN;
    int renderPriority = INT_MIN;
    std::vector<RaycastResult> hits;

    void Raycast(const PointerEventData&, std::vector<RaycastResult>& out) override {
        // Takes a copy of the hit, so stamping the module leaves the prepared `hits` untouched for
        // the next raycast. Results are appended without clearing `out`, because hits of other
        // raycasters may already be in it.
        for (RaycastResult hit : hits) {
            hit.module = this;
            out.push_back(hit);
        }
    }
    Camera* eventCamera() const override { return camera; }
    int sortOrderPriority() const override { return sortPriority; }
    int renderOrderPriority() const override { return renderPriority; }
};

// A module whose wishes the case sets; it logs what the event system asks of it.
class ScriptedModule : public BaseInputModule {
public:
    bool supported = true;
    bool wantsActive = false;
    // The one entry that carries the object name, which shows whose module ran when two event
    // systems exist: object "events" with label "2" logs "events2:process".
    void Process() override { calls.push_back(gameObject().name() + label + ":process"); }
    bool ShouldActivateModule() const override {
        // The base condition still has to hold; `wantsActive` can only narrow it, not override it.
        return BaseInputModule::ShouldActivateModule() && wantsActive;
    }
    bool IsModuleSupported() const override { return supported; }
    void UpdateModule() override { calls.push_back(label + ":update"); }
    void ActivateModule() override { calls.push_back(label + ":activate"); }
    void DeactivateModule() override { calls.push_back(label + ":deactivate"); }
    // Assigned after AddComponent has returned, so it is still empty for anything logged while the
    // component is being added.
    std::string label;
};

class SelectLog : public Behaviour, public ISelectHandler, public IDeselectHandler {
public:
    // When set, the handler tries to move the selection from inside its own select callback, which
    // is how a test provokes a nested SetSelectedGameObject.
    GameObject* selectOnSelect = nullptr;
    void OnSelect(BaseEventData& data) override {
        calls.push_back(gameObject().name() + ":select");
        if (selectOnSelect) data.SetSelectedObject(selectOnSelect);
    }
    void OnDeselect(BaseEventData&) override { calls.push_back(gameObject().name() + ":deselect"); }
};

// Members initialise in declaration order, so the runtime exists before the objects are created.
// The constructor body runs after them and therefore also drops anything logged during that setup.
struct EventSystemTest : ::testing::Test {
    Runtime rt;
    GameObject& systemObject = GameObject::Create("events");
    EventSystem& system = systemObject.AddComponent<EventSystem>();
    EventSystemTest() { calls.clear(); }
};

TEST_F(EventSystemTest, SelectionSendsDeselectThenSelectAndRefusesReentrance) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    a.AddComponent<SelectLog>();
    SelectLog& bSel = b.AddComponent<SelectLog>();

    system.SetSelectedGameObject(&a);
    // Selecting the object that is already selected sends nothing, which is why the expected list
    // holds a single "a:select".
    system.SetSelectedGameObject(&a);
    system.SetSelectedGameObject(&b);
    EXPECT_THAT(calls, ElementsAre("a:select", "a:deselect", "b:select"));
    EXPECT_EQ(system.currentSelectedGameObject(), &b);

    calls.clear();
    LogCapture log;
    bSel.selectOnSelect = &a;
    // The selection is emptied first because choosing `b` while it is still selected would send no
    // callback. The second call then reaches OnSelect of `b`, whose nested request for `a` is
    // refused with a log message, so neither "b:deselect" nor "a:select" follows.
    system.SetSelectedGameObject(nullptr);
    system.SetSelectedGameObject(&b);
    EXPECT_THAT(calls, ElementsAre("b:deselect", "b:select"));
    EXPECT_EQ(system.currentSelectedGameObject(), &b);
    EXPECT_TRUE(log.Contains("while already selecting"));
    // The guard has to be released once the outer call ends, or later selections would be refused
    // too.
    EXPECT_FALSE(system.alreadySelecting());
}

TEST_F(EventSystemTest, TheFirstSupportedModuleThatWantsToBeActiveProcesses) {
    ScriptedModule& first = systemObject.AddComponent<ScriptedModule>();
    ScriptedModule& second = systemObject.AddComponent<ScriptedModule>();
    first.label = "1";
    second.label = "2";
    first.wantsActive = true;
    // An unsupported module is passed over even though it comes first and wants to be active. It
    // is still updated, as "1:update" below shows.
    first.supported = false;
    second.wantsActive = true;
    rt.Step();
    // All updates come before the switch, and the newly activated module already processes in the
    // same step.
    EXPECT_THAT(calls, ElementsAre("1:update", "2:update", "2:activate", "events2:process"));

    calls.clear();
    // The earlier module now qualifies and takes over from the active one although `second` still
    // wants to be active. The old module is deactivated before the new one is activated.
    first.supported = true;
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("1:update", "2:update", "2:deactivate", "1:activate",
                                   "events1:process"));

    calls.clear();
    first.wantsActive = false;
    second.wantsActive = false;
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("1:update", "2:update", "events1:process"))
        << "the active module stays until another asks";
    EXPECT_EQ(system.currentInputModule(), &first);

    calls.clear();
    // Disabling the active module deactivates it at once; no Step is needed before the checks.
    first.SetEnabled(false);
    EXPECT_THAT(calls, ElementsAre("1:deactivate"));
    EXPECT_EQ(system.currentInputModule(), nullptr);
}

// Both event systems are enabled, but the modules of the older one are not even updated.
// "othernew:process" is object "other" with label "new".
TEST_F(EventSystemTest, OnlyTheEventSystemEnabledLastRuns) {
    systemObject.AddComponent<ScriptedModule>().label = "old";
    GameObject& other = GameObject::Create("other");
    EventSystem& newer = other.AddComponent<EventSystem>();
    other.AddComponent<ScriptedModule>().label = "new";
    EXPECT_EQ(EventSystem::current(), &newer);
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("new:update", "new:activate", "othernew:process"));

    calls.clear();
    // With the newer system off, the role of current falls back to the one enabled before it, and
    // that one's module starts from activation.
    newer.SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), &system);
    rt.Step();
    EXPECT_THAT(calls,
                ElementsAre("new:deactivate", "old:update", "old:activate", "eventsold:process"));
}

// Leaves `gameObject` and `module` unset: the test fills in the first and the raycaster the
// second. Larger values win for layer, order and depth, smaller ones for distance and index.
RaycastResult Hit(int sortingLayer, int sortingOrder, int depth, float distance, float index) {
    RaycastResult r;
    r.sortingLayer = sortingLayer;
    r.sortingOrder = sortingOrder;
    r.depth = depth;
    r.distance = distance;
    r.index = index;
    return r;
}

struct OrderCase {
    const char* name;
    RaycastResult front;
    RaycastResult back;
};

// In each case the back hit is better on every key after the deciding one, so a comparison made in
// the wrong order fails. For "higher sorting layer" the front wins 1 to 0 on layer while the back
// has order 9 against 0, depth 9 against 0 and distance 0 against 9.
TEST_F(EventSystemTest, HitsOfOneRaycasterSortByLayerOrderDepthDistanceAndIndex) {
    const OrderCase cases[] = {
        {"higher sorting layer", Hit(1, 0, 0, 9, 9), Hit(0, 9, 9, 0, 0)},
        {"higher sorting order", Hit(0, 1, 0, 9, 9), Hit(0, 0, 9, 0, 0)},
        {"deeper", Hit(0, 0, 1, 9, 9), Hit(0, 0, 0, 0, 0)},
        {"nearer", Hit(0, 0, 0, 1, 9), Hit(0, 0, 0, 2, 0)},
        {"earlier index", Hit(0, 0, 0, 0, 1), Hit(0, 0, 0, 0, 2)},
    };
    GameObject& go = GameObject::Create("raycaster");
    FixedRaycaster& raycaster = go.AddComponent<FixedRaycaster>();
    GameObject& frontObject = GameObject::Create("front");
    GameObject& backObject = GameObject::Create("back");
    std::vector<RaycastResult> results;
    PointerEventData data(&system);
    for (const OrderCase& c : cases) {
        // The back hit is reported first, so the expected order can only come from sorting.
        raycaster.hits = {c.back, c.front};
        raycaster.hits[0].gameObject = &backObject;
        raycaster.hits[1].gameObject = &frontObject;
        system.RaycastAll(data, results);
        // `results` is reused between cases; the size stays 2 only because RaycastAll discards the
        // previous hits.
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[0].gameObject.get(), &frontObject) << c.name;
    }
}

TEST_F(EventSystemTest, RaycastersSortByCameraDepthThenPriorities) {
    GameObject& nearCam = GameObject::Create("near camera");
    GameObject& farCam = GameObject::Create("far camera");
    Camera& later = nearCam.AddComponent<Camera>();
    Camera& earlier = farCam.AddComponent<Camera>();
    // The camera with the higher depth draws later, on top, so its hits must come first.
    later.SetDepth(1);
    earlier.SetDepth(0);

    // Camera depth decides only when both raycasters have a camera and the depths differ: 1 beats
    // 0 despite priorities 0 against 5. If one camera is null or the depths are equal, sort
    // priority decides, 5 over 0, even with a lower render priority. Render priority counts once
    // sort priorities tie, as in the last case with 0 and 0.
    struct Setup {
        Camera* camera;
        int sortPriority;
        int renderPriority;
    };
    struct Case {
        const char* name;
        Setup front, back;
    };
    // Every back hit has the higher sorting order, which only counts within a raycaster.
    const Case cases[] = {
        {"camera drawn later", {&later, 0, 0}, {&earlier, 5, 5}},
        {"same camera depth: sort priority", {&later, 5, 0}, {&later, 0, 5}},
        {"no camera: sort priority", {nullptr, 5, 0}, {&later, 0, 5}},
        {"render priority", {&earlier, 0, 5}, {nullptr, 0, 0}},
    };
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    FixedRaycaster& frontCaster = a.AddComponent<FixedRaycaster>();
    FixedRaycaster& backCaster = b.AddComponent<FixedRaycaster>();
    std::vector<RaycastResult> results;
    PointerEventData data(&system);
    for (const Case& c : cases) {
        frontCaster.camera = c.front.camera;
        frontCaster.sortPriority = c.front.sortPriority;
        frontCaster.renderPriority = c.front.renderPriority;
        backCaster.camera = c.back.camera;
        backCaster.sortPriority = c.back.sortPriority;
        backCaster.renderPriority = c.back.renderPriority;
        frontCaster.hits = {Hit(0, 0, 0, 0, 0)};
        frontCaster.hits[0].gameObject = &a;
        backCaster.hits = {Hit(0, 7, 0, 0, 0)};
        backCaster.hits[0].gameObject = &b;
        system.RaycastAll(data, results);
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[0].gameObject.get(), &a) << c.name;
    }

    backCaster.SetEnabled(false);
    system.RaycastAll(data, results);
    ASSERT_EQ(results.size(), 1u) << "a disabled raycaster takes no part";
    EXPECT_EQ(results[0].module.get(), &frontCaster);
}

}  // namespace
