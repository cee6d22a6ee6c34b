// The hint hands: their show and hide transitions on game time (and what cancels what), the
// target they follow, the moving hand's two ways along its path with the moments it presses and
// releases, the tapping and letting-go hands, and the test switch that shows one.

#include "src/tutorial/TutorialHand.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "src/tutorial/TutorialHandMoving.h"
#include "src/tutorial/TutorialHandPress.h"
#include "src/tutorial/TutorialHandRelease.h"
#include "src/tutorial/TutorialTest.h"

namespace {

using engine::Vector3;
using State = TutorialHand::TutorialHandState;

// Every event a hand raised, with the simulated time it came at.
struct Journal {
    struct Entry {
        const char* what;
        double at;
    };
    std::vector<Entry> entries;
    // Must be set before a watched event is raised, because Add() reads the simulated time through
    // it.
    const engine::Runtime* rt = nullptr;

    // The release event is passed separately because the basic hand has none; the moving and the
    // letting-go hand each bring their own. Watching starts with the next event, so whatever
    // initialisation raised is not counted.
    void Watch(TutorialHand& hand, engine::Event<>* release = nullptr) {
        hand.onShow.AddListener([this] { Add("show"); });
        hand.onHide.AddListener([this] { Add("hide"); });
        hand.onClear.AddListener([this] { Add("clear"); });
        hand.onPress.AddListener([this] { Add("press"); });
        if (release) release->AddListener([this] { Add("release"); });
    }
    void Add(const char* what) { entries.push_back({what, rt->time().time}); }
    int Count(const char* what) const {
        int n = 0;
        for (const Entry& e : entries)
            n += std::string_view(e.what) == what;
        return n;
    }
    std::vector<double> Times(const char* what) const {
        std::vector<double> at;
        for (const Entry& e : entries)
            if (std::string_view(e.what) == what) at.push_back(e.at);
        return at;
    }
};

struct TutorialHandTest : ::testing::Test {
    // Declared before the runtime and so destroyed after it: the listeners on the hands write to
    // this journal for as long as the runtime keeps the hands alive.
    Journal journal;
    engine::Runtime rt;

    TutorialHandTest() { journal.rt = &rt; }

    // A hand object with its graphic and circle below it, initialised as the tree would.
    template <typename Hand>
    Hand& Make() {
        engine::GameObject& go = engine::GameObject::Create("Hand");
        auto& hand = go.AddComponent<Hand>();
        // The graphic and the circle must be assigned before Initialize() runs, as they would be
        // in a finished scene. They are separate children, so a test can see one move while the
        // other stays.
        hand.hand = engine::GameObject::Create("Graphic", &go.transform()).transform();
        hand.circle = engine::GameObject::Create("Circle", &go.transform()).transform();
        hand.Initialize(static_cast<Quillmere::GameController*>(nullptr));
        return hand;
    }

    // The states seen at each frame while `seconds` pass.
    template <typename Hand>
    std::vector<State> Watch(Hand& hand, double seconds) {
        // The state is read once after each step, so a state that is entered and left within one
        // frame does not appear, as with Hidden on the way to None.
        std::vector<State> seen;
        const double end = rt.time().time + seconds;
        while (rt.time().time < end) {
            rt.Step();
            seen.push_back(hand.CurrentState());
        }
        return seen;
    }

    static bool Saw(const std::vector<State>& seen, State s) {
        return std::find(seen.begin(), seen.end(), s) != seen.end();
    }
};

TEST_F(TutorialHandTest, ShowAndHideRunTheirTransitionsAndCancelEachOther) {
    TutorialHand& hand = Make<TutorialHand>();
    EXPECT_EQ(hand.CurrentState(), State::None) << "initialised: Hidden, then cleared";
    // The journal is attached after initialisation, so the clear counted further down comes from
    // the hide alone.
    journal.Watch(hand);

    // Switched off first to show that Show() switches the object on again. The second Show() must
    // not raise the event a second time.
    hand.gameObject().SetActive(false);
    hand.Show();
    hand.Show();
    EXPECT_TRUE(hand.gameObject().activeSelf()) << "showing switches the object on";
    EXPECT_EQ(journal.Count("show"), 1);
    EXPECT_EQ(hand.CurrentState(), State::BecomingVisible);
    rt.StepSeconds(0.3);
    EXPECT_EQ(hand.CurrentState(), State::BecomingVisible);
    // 0.3 + 0.15 = 0.45 s, just past the 0.4 s of the transition.
    rt.StepSeconds(0.15);
    EXPECT_EQ(hand.CurrentState(), State::Visible) << "after showLength (0.4 s)";

    hand.Hide();
    hand.Hide();
    EXPECT_EQ(journal.Count("hide"), 1);
    // Hiding is shorter than showing: it is still running after 0.2 s and over after 0.3 s.
    rt.StepSeconds(0.2);
    EXPECT_EQ(hand.CurrentState(), State::BecomingHidden);
    rt.StepSeconds(0.1);
    EXPECT_EQ(hand.CurrentState(), State::None) << "Hidden is passed through on the way to None";
    EXPECT_TRUE(hand.gameObject().activeSelf()) << "hiding leaves the object on";
    EXPECT_EQ(journal.Count("clear"), 1);

    // A hide during the show: the hand never becomes visible.
    hand.Show();
    rt.StepSeconds(0.2);
    hand.Hide();
    // One second is longer than either transition, so a show that had not been cancelled would
    // reach Visible within the watched frames.
    const std::vector<State> afterHide = Watch(hand, 1.0);
    EXPECT_FALSE(Saw(afterHide, State::Visible));
    EXPECT_EQ(hand.CurrentState(), State::None);

    // A show during the hide: the hand never rests in None.
    hand.Show();
    // Long enough for the show to finish, so that the hide starts from a fully visible hand.
    rt.StepSeconds(0.5);
    hand.Hide();
    rt.StepSeconds(0.1);
    hand.Show();
    const std::vector<State> afterShow = Watch(hand, 1.0);
    EXPECT_FALSE(Saw(afterShow, State::None));
    EXPECT_EQ(hand.CurrentState(), State::Visible);
}

TEST_F(TutorialHandTest, AHandFollowsItsTargetUntilPlacedOrHidden) {
    TutorialHand& hand = Make<TutorialHand>();
    engine::Transform& target = engine::GameObject::Create("Target").transform();
    target.SetPosition({1, 2, 0});
    hand.Show();
    // Given a transform, the hand goes there at once, before any frame, and then follows it in
    // each frame. The circle goes with it.
    hand.SetPosition(target);
    EXPECT_EQ(hand.transform().position(), Vector3(1, 2, 0));
    EXPECT_EQ(hand.circle->position(), Vector3(1, 2, 0));
    target.SetPosition({5, 6, 0});
    rt.Step();
    EXPECT_EQ(hand.transform().position(), Vector3(5, 6, 0));
    EXPECT_EQ(hand.circle->position(), Vector3(5, 6, 0));

    // The overload that takes a point drops the target, so moving the target afterwards has no
    // effect.
    hand.SetPosition(Vector3(-3, 0, 0));
    target.SetPosition({9, 9, 0});
    rt.Step();
    EXPECT_EQ(hand.transform().position(), Vector3(-3, 0, 0)) << "a position ends the following";

    // The target is at (9, 9, 0) when the hand is placed on it. Hiding drops the target, so its
    // next move to (0, 7, 0) leaves the hand where it was.
    hand.SetPosition(target);
    hand.Hide();
    target.SetPosition({0, 7, 0});
    rt.Step();
    EXPECT_EQ(hand.transform().position(), Vector3(9, 9, 0)) << "a hidden hand forgets its target";
}

struct Path {
    engine::Transform* from;
    engine::Transform* to;
};

// The objects belong to the running runtime, so the returned pointers are good only as long as it
// keeps them.
Path MakePath(Vector3 a, Vector3 b) {
    engine::Transform& from = engine::GameObject::Create("From").transform();
    engine::Transform& to = engine::GameObject::Create("To").transform();
    from.SetPosition(a);
    to.SetPosition(b);
    return {&from, &to};
}

TEST_F(TutorialHandTest, SnapToStartReleasesAndPressesAtTheEndOfEveryRun) {
    auto& hand = Make<TutorialHandMoving>();
    hand.movement = TutorialHandMoving::MovementType::SnapToStart;
    journal.Watch(hand, &hand.onRelease);
    const Path path = MakePath({0, 0, 0}, {2, 0, 0});
    hand.Show(path.from, path.to);
    EXPECT_EQ(hand.hand->position(), Vector3(0, 0, 0));
    rt.StepUntil([&] { return hand.CurrentState() == State::Visible; }, 60);
    // The hand does not move before it is Visible, so the run times are measured from here and not
    // from Show().
    const double visible = rt.time().time;
    rt.StepSeconds(1.0);
    EXPECT_NEAR(hand.hand->position().x, 1.0f, 0.05f) << "one unit a second along the path";
    EXPECT_EQ(hand.circle->position(), Vector3(0, 0, 0)) << "the circle stays where it went down";

    // 1.0 + 5.5 = 6.5 s after becoming visible. A run of 2 units takes 2 s, so runs end at about
    // 2, 4 and 6 s, which makes three releases and three presses.
    rt.StepSeconds(5.5);
    const std::vector<double> releases = journal.Times("release");
    const std::vector<double> presses = journal.Times("press");
    ASSERT_EQ(releases.size(), 3u);
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_NEAR(releases[0] - visible, 2.0, 0.05) << "after 2 units at 1 unit a second";
    for (std::size_t k = 0; k < 3; ++k) {
        // The hand jumps back to the start within the same frame, so the release that ends one run
        // and the press that begins the next have equal times.
        EXPECT_DOUBLE_EQ(presses[k], releases[k]) << "released and pressed at the same end";
        if (k > 0) {
            EXPECT_NEAR(releases[k] - releases[k - 1], 2.0, 0.05);
        }
    }
}

TEST_F(TutorialHandTest, YoyoGoesBackAndForthAndTheCircleJumpsToTheHandAtPresses) {
    auto& hand = Make<TutorialHandMoving>();
    // Yoyo is the default, so this test relies on it instead of setting it.
    ASSERT_EQ(hand.movement, TutorialHandMoving::MovementType::Yoyo);
    journal.Watch(hand, &hand.onRelease);
    const Path path = MakePath({0, 0, 0}, {2, 0, 0});
    hand.Show(path.from, path.to);
    rt.StepUntil([&] { return hand.CurrentState() == State::Visible; }, 60);
    const double visible = rt.time().time;
    // The hand releases at the far end and presses at the near end, so over a path of 2 units the
    // events alternate: release at 2 s, press at 4 s, release at 6 s.
    rt.StepUntil([&] { return journal.Count("release") == 1; }, 200);
    EXPECT_NEAR(rt.time().time - visible, 2.0, 0.05);
    EXPECT_NEAR(hand.hand->position().x, 2.0f, 1e-4f);
    EXPECT_EQ(hand.circle->position(), Vector3(0, 0, 0)) << "a release leaves the circle";
    rt.StepSeconds(1.0);
    EXPECT_NEAR(hand.hand->position().x, 1.0f, 0.05f) << "on the way back";
    rt.StepUntil([&] { return journal.Count("press") == 1; }, 200);
    EXPECT_NEAR(rt.time().time - visible, 4.0, 0.05);
    EXPECT_EQ(hand.circle->position(), hand.hand->position()) << "the press moves the circle";
    EXPECT_NEAR(hand.circle->position().x, 0.0f, 1e-4f);
    // Halfway along the path again, the hand has left the circle behind, which stays at the start
    // where the press put it.
    rt.StepSeconds(1.0);
    EXPECT_NEAR(hand.circle->position().x, 0.0f, 1e-4f) << "and only the press";
    rt.StepUntil([&] { return journal.Count("release") == 2; }, 200);
    EXPECT_NEAR(rt.time().time - visible, 6.0, 0.1);
}

TEST_F(TutorialHandTest, AMovingHandStaysAtTheStartWhenItCannotMove) {
    struct Case {
        const char* name;
        Vector3 to;
        bool visible;
    };
    // The two cases stop the movement for different reasons. From (1, 1, 0) to (1, 1, 0) there is
    // no distance to cover even in 3 s of being visible; in the other the path is real, but 0.3 s
    // is less than the 0.4 s the show takes.
    for (const Case& c :
         {Case{"path of no length", {1, 1, 0}, true}, Case{"not visible yet", {3, 1, 0}, false}}) {
        SCOPED_TRACE(c.name);
        auto& hand = Make<TutorialHandMoving>();
        hand.movement = TutorialHandMoving::MovementType::SnapToStart;
        Journal local;
        local.rt = &rt;
        local.Watch(hand, &hand.onRelease);
        const Path path = MakePath({1, 1, 0}, c.to);
        hand.Show(path.from, path.to);
        if (c.visible) rt.StepUntil([&] { return hand.CurrentState() == State::Visible; }, 60);
        rt.StepSeconds(c.visible ? 3.0 : 0.3);
        EXPECT_EQ(hand.hand->position(), Vector3(1, 1, 0));
        EXPECT_EQ(hand.ProgressCurrent(), 0.0f);
        // A path of no length must not count as a run that ends in each frame, which would raise a
        // press and a release every time.
        EXPECT_EQ(local.Count("press") + local.Count("release"), 0);
    }
    // Without a destination the hand waits where it was put.
    auto& hand = Make<TutorialHandMoving>();
    const Path path = MakePath({4, 0, 0}, {6, 0, 0});
    // A null destination is allowed: the hand is placed at the start and can still be shown and
    // hidden as usual.
    hand.Show(path.from, nullptr);
    rt.StepSeconds(1.0);
    EXPECT_EQ(hand.transform().position(), Vector3(4, 0, 0));
    hand.Hide();
    rt.StepSeconds(0.5);
    EXPECT_EQ(hand.CurrentState(), State::None);
    hand.SetDestinationPoint(path.to);
    // The null must not clear the point set just before, so that the Show() without arguments
    // below still has a path.
    hand.SetDestinationPoint(nullptr);
    EXPECT_EQ(hand.destinationPoint.get(), path.to) << "an empty point changes nothing";
    hand.Show();
    EXPECT_EQ(hand.destinationPoint.get(), path.to) << "Show() runs the path it was given";
}

TEST_F(TutorialHandTest, TappingAndLettingGoHandsRaiseTheirEventsAtTheirIntervalInAnyState) {
    auto& press = Make<TutorialHandPress>();
    auto& release = Make<TutorialHandRelease>();
    Journal presses, releases;
    presses.rt = releases.rt = &rt;
    presses.Watch(press);
    releases.Watch(release, &release.onRelease);
    // Switching both off and on again enables them anew after initialisation. No frame runs in
    // between, so both start from the same simulated time.
    press.gameObject().SetActive(false);
    press.gameObject().SetActive(true);
    release.gameObject().SetActive(false);
    release.gameObject().SetActive(true);
    ASSERT_EQ(press.CurrentState(), State::None);
    // The intervals end at 0.5, 1.0 and 1.5 s. The extra 0.01 s makes sure the third one is
    // included, and the fourth is far off.
    rt.StepSeconds(1.51);
    EXPECT_EQ(presses.Count("press"), 3) << "every 0.5 s, hidden or not";
    EXPECT_EQ(releases.Count("release"), 3);
    // Letting go raises only its own event and not the press event it has from the basic hand.
    EXPECT_EQ(releases.Count("press"), 0);

    engine::Transform& target = engine::GameObject::Create("Target").transform();
    target.SetPosition({3, 0, 0});
    release.Show();
    release.SetPosition(target);
    // The target moves after the hand was placed on it, so reaching (4, 0, 0) shows the following
    // and not the placing.
    target.SetPosition({4, 0, 0});
    rt.Step();
    EXPECT_EQ(release.transform().position(), Vector3(4, 0, 0)) << "it follows as any hand";
}

TEST_F(TutorialHandTest, TheTestSwitchShowsItsHandWhileOn) {
    TutorialHand& hand = Make<TutorialHand>();
    engine::GameObject& go = engine::GameObject::Create("Test");
    // Off while the component is added, so that it is not enabled before its hand has been
    // assigned; switching on below is then what shows the hand.
    go.SetActive(false);
    auto& test = go.AddComponent<TutorialTest>();
    test.testHand = hand;
    go.SetActive(true);
    EXPECT_EQ(hand.CurrentState(), State::BecomingVisible);
    go.SetActive(false);
    EXPECT_EQ(hand.CurrentState(), State::BecomingHidden);
    // An empty reference must be accepted when the switch goes on, so the test ends by getting
    // through that call.
    test.testHand = engine::Ref<TutorialHand>();
    go.SetActive(true);  // no hand: nothing to show
}

}  // namespace
