/*
 * Feeds simulated mouse, touch and axis input to the input module and checks which UI events come
 * out. Tests place named targets in a raycaster by rectangle, change the input source and step the
 * runtime; handlers then append entries such as "button:down" to a shared list. The first fixture
 * has no game controller and covers clicks, navigation repeats, touch against mouse, and window
 * focus. The second adds a running Core and a controller whose blocker can stop presses, and
 * checks what still goes through during a block.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/math/Rect.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "src/core/Core.h"
#include "src/game/BaseGameController.h"
#include "src/input/QuillputModule.h"
#include "tests/support/LocalClock.h"

#include "tests/support/PointerTargets.h"

using namespace engine;
using Quillmere::BaseGameController;
using Quillmere::InteractionBlockReason;
using Quillmere::QuillputModule;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using quill::test::calls;
using quill::test::Note;
using quill::test::Pressable;
using quill::test::RectRaycaster;

// Handles no press or click events, so a press on it leaves no entry until the pointer has moved.
class Draggable : public Behaviour,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler,
                  public IDropHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Note(*this, "begin"); }
    void OnDrag(PointerEventData&) override { Note(*this, "drag"); }
    void OnEndDrag(PointerEventData&) override { Note(*this, "end"); }
    void OnDrop(PointerEventData&) override { Note(*this, "drop"); }
};

class Navigable : public Behaviour, public IMoveHandler {
public:
    // Each move is kept with its time, so that tests can measure the gaps between repeats.
    std::vector<std::pair<float, MoveDirection>> moves;
    void OnMove(AxisEventData& e) override { moves.emplace_back(Time::unscaledTime(), e.moveDir); }
};

// One simulated frame. A repeat is noticed on a frame boundary, so it can come up to this much
// after it is due.
constexpr float kFrame = 1.0f / 60;

struct QuillputTest : ::testing::Test {
    // The members below create objects and components as they are initialised, so the runtime has
    // to come first.
    Runtime rt;
    GameObject& systemObject = GameObject::Create("events");
    EventSystem& system = systemObject.AddComponent<EventSystem>();
    QuillputModule& module = systemObject.AddComponent<QuillputModule>();
    RectRaycaster& raycaster = GameObject::Create("raycaster").AddComponent<RectRaycaster>();

    // The call list is shared between tests and must start empty. The mouse is parked away from
    // the rectangles the tests use, so it hovers over no target, and ten frames pass before a test
    // begins.
    QuillputTest() {
        calls.clear();
        Application::SetPlatform(RuntimePlatform::Linux);
        InputSource::SetMousePresent(true);
        InputSource::MoveMouse({700, 1200});
        rt.Steps(10);
    }
    // The platform is process-wide and some tests change it.
    ~QuillputTest() override { Application::ResetForTests(); }

    // The raycaster finds a target by this rectangle alone; the object needs no layout or graphic
    // of its own.
    GameObject& Target(const char* name, Rect rect) {
        GameObject& go = GameObject::Create(name);
        raycaster.targets.emplace_back(&go, rect);
        return go;
    }
    // Press and release each get a frame of their own, so that the module sees the pointer down
    // before it sees it up.
    void Tap(Vector2 p, int finger = 0) {
        InputSource::BeginTouch(finger, p);
        rt.Step();
        InputSource::EndTouch(finger, p);
        rt.Step();
    }
    void Click(Vector2 p) {
        InputSource::MoveMouse(p);
        InputSource::PressMouseButton(0);
        rt.Step();
        InputSource::ReleaseMouseButton(0);
        rt.Step();
    }
};

struct ClickCountCase {
    float interval;
    std::vector<int> counts;
};

TEST_F(QuillputTest, RepeatedClicksCountOnlyWhenQuick) {
    Pressable& button = Target("button", {100, 100, 200, 100}).AddComponent<Pressable>();
    for (const ClickCountCase& c : {ClickCountCase{0.2f, {1, 2}}, ClickCountCase{0.4f, {1, 1}}}) {
        button.clickCounts.clear();
        Click({150, 150});
        // A click itself takes two frames, which are taken off the wait. For 0.2 s that is 12 - 2
        // = 10 idle frames, so the presses lie 12 frames apart. The 0.5 rounds to the nearest
        // frame.
        rt.Steps(static_cast<int>(c.interval * 60 + 0.5f) - 2);
        Click({150, 150});
        EXPECT_EQ(button.clickCounts, c.counts) << c.interval;
        // A long pause keeps the next case's first click from counting as a repeat.
        rt.StepSeconds(1.0);
    }
}

TEST_F(QuillputTest, AHeldDirectionMovesAtOnceAfterTheRepeatDelayAndThenAtTheRepeatRate) {
    Navigable& nav = GameObject::Create("nav").AddComponent<Navigable>();
    // Moves are sent to the selected object, so without this none would be recorded.
    system.SetSelectedGameObject(&nav.gameObject());
    InputSource::SetAxis("Horizontal", 1);
    rt.Step();
    const float start = Time::unscaledTime();
    rt.StepSeconds(1.0);
    InputSource::SetAxis("Horizontal", 0);
    rt.Step();

    // If the first repeat takes 31 frames (just over 0.5 s) and later ones 7 frames each (just
    // over 0.1 s), the sixth move falls on frame 31 + 4 x 7 = 59, inside the second.
    ASSERT_EQ(nav.moves.size(), 6u) << "at once, after 0.5 s, then four at 10 per second";
    EXPECT_FLOAT_EQ(nav.moves[0].first, start);
    const float firstRepeat = nav.moves[1].first - nav.moves[0].first;
    EXPECT_GT(firstRepeat, 0.5f);
    // The factor of 1.01 gives a little room for rounding in the float times.
    EXPECT_LE(firstRepeat, 0.5f + kFrame * 1.01f);
    for (std::size_t i = 2; i < nav.moves.size(); ++i) {
        const float gap = nav.moves[i].first - nav.moves[i - 1].first;
        EXPECT_GT(gap, 0.1f) << i;
        EXPECT_LE(gap, 0.1f + kFrame * 1.01f) << i;
    }
    for (const auto& move : nav.moves)
        EXPECT_EQ(move.second, MoveDirection::Right);
}

TEST_F(QuillputTest, ReversingMovesAtOnceOnceTheRepeatIntervalHasPassed) {
    Navigable& nav = GameObject::Create("nav").AddComponent<Navigable>();
    system.SetSelectedGameObject(&nav.gameObject());
    struct Case {
        int framesBeforeReversing;
        bool movesAtOnce;
    };
    // The reversal is seen one frame after the wait. That is 13 frames or about 0.22 s after the
    // first move, past the 0.1 s repeat interval but well short of the 0.5 s delay; or 4 frames,
    // about 0.07 s, where the interval still holds the move back.
    for (const Case c : {Case{12, true}, Case{3, false}}) {
        nav.moves.clear();
        InputSource::SetAxis("Horizontal", 1);
        rt.Step();
        rt.Steps(c.framesBeforeReversing);
        InputSource::SetAxis("Horizontal", -1);
        rt.Step();
        const float reversedAt = Time::unscaledTime();
        // Ten more frames last longer than a repeat interval, yet there is no third move: the new
        // direction has to wait out its own repeat delay.
        rt.Steps(10);
        ASSERT_EQ(nav.moves.size(), 2u) << c.framesBeforeReversing;
        EXPECT_EQ(nav.moves[1].second, MoveDirection::Left);
        if (c.movesAtOnce) {
            EXPECT_FLOAT_EQ(nav.moves[1].first, reversedAt);
        } else {
            EXPECT_GT(nav.moves[1].first, reversedAt);
            EXPECT_GT(nav.moves[1].first - nav.moves[0].first, 0.1f);
        }
        // Letting the axis rest makes the next case's first move immediate again.
        InputSource::SetAxis("Horizontal", 0);
        rt.StepSeconds(1.0);
    }
}

TEST_F(QuillputTest, WhileATouchIsDownTheMouseIsNotProcessed) {
    // Without this, touches could also appear as mouse input and blur which device caused an
    // event.
    Input::SetSimulateMouseWithTouches(false);
    Target("touched", {100, 100, 100, 100}).AddComponent<Pressable>();
    Target("clicked", {400, 400, 100, 100}).AddComponent<Pressable>();
    InputSource::MoveMouse({450, 450});
    // Mouse and finger go down in the same frame on different targets, so the names in the list
    // tell which one was heard.
    InputSource::PressMouseButton(0);
    InputSource::BeginTouch(0, {150, 150});
    rt.Step();
    InputSource::ReleaseMouseButton(0);
    InputSource::EndTouch(0, {150, 150});
    rt.Step();
    // One more frame with no touch left shows that the mouse press is not delivered late.
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("touched:down", "touched:up", "touched:click"));
}

struct FocusCase {
    RuntimePlatform platform;
    bool processed;
};

TEST_F(QuillputTest, WithoutFocusADesktopIgnoresInputAndAPhoneDoesNot) {
    Target("button", {100, 100, 200, 100}).AddComponent<Pressable>();
    for (const FocusCase c :
         {FocusCase{RuntimePlatform::Linux, false}, FocusCase{RuntimePlatform::Windows, false},
          FocusCase{RuntimePlatform::macOS, false}, FocusCase{RuntimePlatform::Android, true},
          FocusCase{RuntimePlatform::iPhone, true}}) {
        Application::SetPlatform(c.platform);
        Application::NotifyFocus(false);
        rt.Step();
        // Drops whatever the focus change itself caused, so that only the tap is judged.
        calls.clear();
        Tap({150, 150});
        if (c.processed) {
            EXPECT_THAT(calls, ElementsAre("button:down", "button:up", "button:click"))
                << ToString(c.platform);
        } else {
            EXPECT_THAT(calls, IsEmpty()) << ToString(c.platform);
        }
        // Focus is given back and two frames pass before the platform changes again.
        Application::NotifyFocus(true);
        rt.Steps(2);
    }
}

TEST_F(QuillputTest, LosingFocusOnADesktopEndsADragInProgressOnce) {
    Target("handle", {100, 100, 100, 100}).AddComponent<Draggable>();
    InputSource::MoveMouse({150, 150});
    InputSource::PressMouseButton(0);
    rt.Step();
    // Moving 30 pixels is enough to turn the press into a drag.
    InputSource::MoveMouse({150, 180});
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("handle:begin", "handle:drag"));

    calls.clear();
    Application::NotifyFocus(false);
    rt.Step();
    InputSource::MoveMouse({150, 190});
    rt.Step();
    // The pointer is still over the handle, which also accepts drops, yet the drag ends without
    // one. The later move is ignored.
    EXPECT_THAT(calls, ElementsAre("handle:end"));

    calls.clear();
    // The button is still held when focus returns; the old press must not start a new drag.
    Application::NotifyFocus(true);
    InputSource::MoveMouse({160, 190});
    rt.Step();
    InputSource::ReleaseMouseButton(0);
    rt.Steps(2);
    EXPECT_THAT(calls, IsEmpty()) << "no drag, drop or second end-drag after the drag ended";
}

TEST_F(QuillputTest, WithoutAGameControllerNothingIsBlocked) {
    ASSERT_FALSE(module.gameController());
    Target("button", {100, 100, 200, 100}).AddComponent<Pressable>();
    Tap({150, 150});
    EXPECT_THAT(calls, ElementsAre("button:down", "button:up", "button:click"));
    EXPECT_FALSE(module.ForceAutoSelect());
    // The mode stays at Mouse even though the tap came from a touch.
    EXPECT_EQ(module.inputMode(), QuillputModule::InputMode::Mouse);
}

// The clock must exist before the runtime, so it comes in a base that is built first.
struct NetworkClock {
    quill::test::LocalClock clock;
};

// A running Core whose time moves only with the frames, and a game controller that hands itself
// to the module when it starts, as in the game scene.
struct BlockedTest : NetworkClock, QuillputTest {
    Quillmere::Core core;
    // Created after the base fixture is complete, since it needs the runtime that lives there.
    BaseGameController& controller =
        GameObject::Create("controller").AddComponent<BaseGameController>();
    Pressable* button = nullptr;

    BlockedTest() {
        // The module is assigned before the first frame, because the controller hands itself over
        // when it starts, in the step below.
        controller.quillputModule = &module;
        core.Initialize();
        clock.AdoptNetworkTime(rt);
        button = &Target("button", {100, 100, 200, 100}).AddComponent<Pressable>();
        rt.Step();
        calls.clear();
    }
    // Runs before the bases are destroyed, so the Core quits while the clock and runtime still
    // exist.
    ~BlockedTest() override { core.OnQuit(); }
    void Block() {
        // Thirty seconds is far longer than these tests simulate, so the block does not run out by
        // itself.
        controller.interactionBlocker.Block(InteractionBlockReason::GenericButtonPress, 30);
    }
};

TEST_F(BlockedTest, ATapOrClickDuringABlockPressesNothing) {
    // Without this link the module would find no blocker to ask.
    ASSERT_EQ(module.gameController().get(), &controller);
    Block();
    Tap({150, 150});
    Click({150, 150});
    EXPECT_THAT(calls, IsEmpty());

    controller.interactionBlocker.Unblock();
    // The same tap now gets through, which shows that the silence before came from the block and
    // not from a missed target.
    Tap({150, 150});
    EXPECT_THAT(calls, ElementsAre("button:down", "button:up", "button:click"));
}

TEST_F(BlockedTest, ATouchLiftedDuringABlockIsNotReleasedUntilItsFingerComesBack) {
    InputSource::BeginTouch(4, {150, 150});
    rt.Step();
    Block();
    // The module skips the lift while blocked, so finger 4 keeps its pointer record and the button
    // gets no release.
    InputSource::EndTouch(4, {150, 150});
    rt.Steps(3);
    EXPECT_THAT(calls, ElementsAre("button:down"));
    EXPECT_TRUE(system.IsPointerOverGameObject(4)) << "the record stays";

    controller.interactionBlocker.Unblock();
    // The returning finger presses again before it is released, so the button hears two downs for
    // one up and one click. The release then removes the record.
    Tap({150, 150}, 4);
    EXPECT_THAT(calls, ElementsAre("button:down", "button:down", "button:up", "button:click"));
    EXPECT_FALSE(system.IsPointerOverGameObject(4));
}

TEST_F(BlockedTest, ADragUnderWayAndNavigationGoOnDuringABlock) {
    Target("handle", {400, 400, 100, 100}).AddComponent<Draggable>();
    Navigable& nav = GameObject::Create("nav").AddComponent<Navigable>();
    InputSource::BeginTouch(0, {450, 450});
    rt.Step();
    system.SetSelectedGameObject(&nav.gameObject());
    // The finger went down before the block began. The block stops new presses, but not the drag
    // that grows out of this one, nor axis moves.
    Block();
    InputSource::MoveTouch(0, {450, 480});
    rt.Step();
    InputSource::SetAxis("Vertical", 1);
    rt.Step();
    EXPECT_THAT(calls, ElementsAre("handle:begin", "handle:drag"));
    ASSERT_EQ(nav.moves.size(), 1u);
    EXPECT_EQ(nav.moves[0].second, MoveDirection::Up);
}

}  // namespace
