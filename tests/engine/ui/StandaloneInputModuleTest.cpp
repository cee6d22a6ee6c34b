/*
 * Feeds mouse, touch, key and scroll input to a running event system and checks which handlers
 * fire and in what order. Handler components write "object:event" entries through Note into the
 * shared list calls, and a test raycaster decides what lies under the pointer from plain
 * rectangles. Input takes effect when the runtime steps, so what is set between two steps counts
 * as one frame. The list outlives a single test, so the fixture clears it before starting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/math/Rect.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"

#include "tests/support/PointerTargets.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using quill::test::calls;
using quill::test::Note;
using quill::test::Pressable;
using quill::test::RectRaycaster;

// Handlers are split into small components so that a test chooses which events an object can take.
// An event the hit object has no handler for can go to an ancestor, which the drag, drop and
// scroll tests depend on.
class Hoverable : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
};

// Records the stages of a drag separately: init comes with the press, begin when the pointer has
// moved far enough, end with the release.
class Draggable : public Behaviour,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Note(*this, "init"); }
    void OnBeginDrag(PointerEventData&) override { Note(*this, "begin"); }
    void OnDrag(PointerEventData&) override { Note(*this, "drag"); }
    void OnEndDrag(PointerEventData&) override { Note(*this, "end"); }
};

class DropZone : public Behaviour, public IDropHandler, public IScrollHandler {
public:
    void OnDrop(PointerEventData&) override { Note(*this, "drop"); }
    void OnScroll(PointerEventData&) override { Note(*this, "scroll"); }
};

class Control : public Behaviour,
                public ISelectHandler,
                public IDeselectHandler,
                public IUpdateSelectedHandler,
                public ISubmitHandler,
                public ICancelHandler {
public:
    // Off by default, so that the update a selected object receives on running frames leaves no
    // entries in tests about other events.
    bool useUpdate = false;
    void OnSelect(BaseEventData&) override { Note(*this, "select"); }
    void OnDeselect(BaseEventData&) override { Note(*this, "deselect"); }
    void OnUpdateSelected(BaseEventData& data) override {
        if (!useUpdate) return;
        Note(*this, "update");
        // Marks the event as used, which makes the module skip submit and cancel for that frame.
        data.Use();
    }
    void OnSubmit(BaseEventData&) override { Note(*this, "submit"); }
    void OnCancel(BaseEventData&) override { Note(*this, "cancel"); }
};

struct StandaloneTest : ::testing::Test {
    Runtime rt;
    GameObject& systemObject = GameObject::Create("events");
    EventSystem& system = systemObject.AddComponent<EventSystem>();
    StandaloneInputModule& module = systemObject.AddComponent<StandaloneInputModule>();
    RectRaycaster& raycaster = GameObject::Create("raycaster").AddComponent<RectRaycaster>();

    // Parks the pointer away from the small targets and runs one frame, so a test's first move
    // starts from a known, settled position.
    StandaloneTest() {
        calls.clear();
        InputSource::SetMousePresent(true);
        InputSource::MoveMouse({700, 1200});
        rt.Step();
    }
    ~StandaloneTest() override { Application::ResetForTests(); }

    // The rectangle is in the same coordinates as the mouse and has nothing to do with the
    // object's transform. Where targets overlap, the tests register the parent before the child,
    // and the press goes to the child.
    GameObject& Target(const char* name, Rect rect, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        raycaster.targets.emplace_back(&go, rect);
        return go;
    }
    void MouseTo(Vector2 p) {
        InputSource::MoveMouse(p);
        rt.Step();
    }
    // Press and release fall in separate frames, so the module sees the button held in between.
    void Click(Vector2 p) {
        InputSource::MoveMouse(p);
        InputSource::PressMouseButton(0);
        rt.Step();
        InputSource::ReleaseMouseButton(0);
        rt.Step();
    }
};

TEST_F(StandaloneTest, AMouseClickPressesReleasesAndClicksWhatIsUnderThePointer) {
    GameObject& button = Target("button", {100, 100, 200, 100});
    button.AddComponent<Pressable>();
    button.AddComponent<Hoverable>();

    MouseTo({150, 150});
    Click({150, 150});
    MouseTo({500, 500});
    EXPECT_THAT(calls, ElementsAre("button:enter", "button:down", "button:up", "button:click",
                                   "button:exit"));

    // Move and press share a frame here, so down is logged before enter; in the first round an
    // earlier move had already entered the button.
    calls.clear();
    InputSource::MoveMouse({150, 150});
    InputSource::PressMouseButton(0);
    rt.Step();
    // The button is still held when the pointer leaves. The later up goes to the object that was
    // pressed, but a click also needs the release to happen over it.
    MouseTo({500, 500});
    InputSource::ReleaseMouseButton(0);
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("button:down", "button:enter", "button:exit", "button:up"))
        << "released elsewhere: no click";
}

struct DragCase {
    float distance;
    bool drags;
};

TEST_F(StandaloneTest, ADragBeginsOnlyPastTheThresholdAndEndsWithADropOnRelease) {
    // The zone lies behind the item and is its parent. Even after 40 units the pointer is still
    // over the item, at x 160, so the drop reaches the zone through the parent chain.
    GameObject& zone = Target("zone", {0, 0, 720, 1280});
    zone.AddComponent<DropZone>();
    Target("item", {100, 100, 100, 100}, &zone).AddComponent<Draggable>();
    // The distances below are chosen around this value and must change with it.
    ASSERT_EQ(system.pixelDragThreshold, 10);

    // The threshold itself counts: 9.5 is still a press, 10 begins a drag.
    for (const DragCase& c :
         {DragCase{5, false}, DragCase{9.5f, false}, DragCase{10, true}, DragCase{40, true}}) {
        calls.clear();
        InputSource::MoveMouse({120, 120});
        InputSource::PressMouseButton(0);
        rt.Step();
        MouseTo({120 + c.distance, 120});
        InputSource::ReleaseMouseButton(0);
        rt.Step();
        // Begin and the first drag happen in the same frame, and the drop is delivered before the
        // end.
        if (c.drags) {
            EXPECT_THAT(
                calls, ElementsAre("item:init", "item:begin", "item:drag", "zone:drop", "item:end"))
                << c.distance;
        } else {
            EXPECT_THAT(calls, ElementsAre("item:init")) << c.distance;
        }
    }
}

TEST_F(StandaloneTest, DraggingOffAPressedControlCancelsItsPress) {
    GameObject& list = Target("list", {0, 0, 720, 1280});
    list.AddComponent<Draggable>();
    Target("button", {100, 100, 200, 100}, &list).AddComponent<Pressable>();

    InputSource::MoveMouse({150, 150});
    InputSource::PressMouseButton(0);
    rt.Step();
    // Moving 20 passes the threshold of 10, so the list, the nearest ancestor that can drag, takes
    // over. The button gets its up between begin and the first drag.
    MouseTo({150, 130});
    MouseTo({150, 120});
    // The pointer is still inside the button at y 120, yet no click follows, because the drag has
    // already cancelled the press.
    InputSource::ReleaseMouseButton(0);
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("button:down", "list:init", "list:begin", "button:up",
                                   "list:drag", "list:drag", "list:end"));
}

TEST_F(StandaloneTest, APressOutsideTheSelectionDeselectsIt) {
    GameObject& field = Target("field", {100, 100, 200, 100});
    field.AddComponent<Control>();
    // A child without handlers that covers part of the field: pressing it must count as pressing
    // the field.
    Target("caret", {150, 120, 10, 10}, &field);
    Target("label", {400, 400, 100, 100});

    system.SetSelectedGameObject(&field);
    Click({155, 125});
    EXPECT_EQ(system.currentSelectedGameObject(), &field) << "a press inside keeps it";
    // The label has no select handler, neither itself nor above it, so the selection becomes
    // empty.
    Click({450, 450});
    EXPECT_EQ(system.currentSelectedGameObject(), nullptr);
    // A single select entry shows that the press inside did not select the field again.
    EXPECT_THAT(calls, ElementsAre("field:select", "field:deselect"));
}

// One frame of key presses with the switches in force during it, and the full list of calls
// expected by the end of the case.
struct SubmitCase {
    const char* name;
    std::vector<KeyCode> keys;
    bool useUpdate;
    bool navigation;
    std::vector<std::string> expected;
};

TEST_F(StandaloneTest, SubmitAndCancelGoToTheSelectionUnlessUpdateSelectedUsedTheFrame) {
    GameObject& control = GameObject::Create("control");
    Control& c = control.AddComponent<Control>();
    const SubmitCase cases[] = {
        {"submit", {KeyCode::Return}, false, true, {"control:submit"}},
        {"cancel", {KeyCode::Escape}, false, true, {"control:cancel"}},
        {"both",
         {KeyCode::Space, KeyCode::Escape},
         false,
         true,
         {"control:submit", "control:cancel"}},
        {"update used", {KeyCode::Return}, true, true, {"control:update"}},
        {"no navigation", {KeyCode::Return}, false, false, {}},
    };
    // Selected once for all cases; the select entry this logs is removed by the clear inside the
    // loop.
    system.SetSelectedGameObject(&control);
    for (const SubmitCase& sc : cases) {
        c.useUpdate = sc.useUpdate;
        system.sendNavigationEvents = sc.navigation;
        calls.clear();
        // Keys go down together before the step, so "both" has submit and cancel in one frame,
        // with submit first.
        for (KeyCode k : sc.keys)
            InputSource::PressKey(k);
        rt.Step();
        for (KeyCode k : sc.keys)
            InputSource::ReleaseKey(k);
        // The keys are released in a frame of their own, so the next case sees a fresh press. With
        // the update switch off that frame should log nothing, which the comparison below also
        // checks.
        c.useUpdate = false;
        rt.Step();
        EXPECT_EQ(calls, sc.expected) << sc.name;
    }
}

TEST_F(StandaloneTest, ScrollGoesToTheScrollHandlerAboveThePointer) {
    GameObject& zone = Target("zone", {0, 0, 720, 1280});
    zone.AddComponent<DropZone>();
    // The row is hit first but cannot scroll, so the event goes up to the zone.
    Target("row", {100, 100, 100, 100}, &zone);
    InputSource::MoveMouse({150, 150});
    InputSource::Scroll({0, 1});
    rt.Step();
    // A second frame without new input shows that the scroll is delivered once and not repeated.
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("zone:scroll"));
}

TEST_F(StandaloneTest, ATapEntersPressesClicksAndLeaves) {
    // Without a mouse the touch is the pointer under test.
    InputSource::SetMousePresent(false);
    GameObject& button = Target("button", {100, 100, 200, 100});
    button.AddComponent<Pressable>();
    button.AddComponent<Hoverable>();
    InputSource::BeginTouch(3, {150, 150});
    rt.Step();
    // A lifted finger hovers over nothing, so exit follows the click by itself and the touch id no
    // longer counts as over an object.
    InputSource::EndTouch(3, {150, 150});
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("button:enter", "button:down", "button:up", "button:click",
                                   "button:exit"));
    EXPECT_FALSE(system.IsPointerOverGameObject(3));
}

TEST_F(StandaloneTest, ActivatingSelectsTheFirstSelectedAndDeactivatingClearsTheSelection) {
    GameObject& first = GameObject::Create("first");
    first.AddComponent<Control>();
    // Switched off first, so that the first selected object is in place before the module becomes
    // active.
    module.SetEnabled(false);
    system.SetFirstSelectedGameObject(&first);
    module.SetEnabled(true);
    // Supplies the frame in which the module activates and makes the selection; the pointer
    // position is of no importance.
    MouseTo({10, 10});
    EXPECT_EQ(system.currentSelectedGameObject(), &first);
    // Deactivation clears the selection at once, without another step.
    module.SetEnabled(false);
    EXPECT_EQ(system.currentSelectedGameObject(), nullptr);
    EXPECT_THAT(calls, ElementsAre("first:select", "first:deselect"));
}

}  // namespace
