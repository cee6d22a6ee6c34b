/*
 * Tests the widgets that turn numbers into something shown: a fill bar with its text, a counter
 * that reports changes, and a timer that reports a fraction. Values are set directly, and the
 * results are read from the image's fill amount or from lists filled by event handlers. Just the
 * bar's easing needs frames to be stepped; the counter and the timer answer within the call. Much
 * of the checking is about what a repeated, out-of-range or extreme value does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "src/ui/kit/Counter.h"
#include "src/ui/kit/Fillbar.h"
#include "src/ui/kit/SetTextEvent.h"
#include "src/ui/kit/UITimer.h"

namespace Quillmere {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The bar, its image and its label are joined up before the first step. The fill begins at 0.25,
// which the bar does not take as its starting point: its own position starts at -1.
struct Bar : ::testing::Test {
    engine::Runtime rt;
    GameObject& object = GameObject::Create("health");
    Fillbar& bar = object.AddComponent<Fillbar>();
    engine::Image& fill =
        GameObject::Create("fill", &object.transform()).AddComponent<engine::Image>();
    SetTextEvent& label =
        GameObject::Create("label", &object.transform()).AddComponent<SetTextEvent>();
    std::vector<std::string> texts;

    Bar() {
        fill.SetType(engine::Image::Type::Filled);
        fill.SetFillAmount(0.25f);
        bar.fill = &fill;
        bar.txtElement = &label;
        label.onTextChange += [this](std::string_view t) { texts.emplace_back(t); };
        rt.Step();
    }
};

TEST_F(Bar, AnAnimatedBarEasesTowardANewGoalAndTheSameGoalAgainChangesNothing) {
    bar.animate = true;
    // Easing needs both the bar's animate flag and the request in the call. The result tells
    // whether the value was taken as a new goal.
    EXPECT_TRUE(bar.SetFill(0.5f, true));
    EXPECT_TRUE(bar.IsAnimating());
    EXPECT_FALSE(bar.SetFill(0.5f, true)) << "already on its way there";
    EXPECT_EQ(bar.CurrentGoal(), 0.5f);

    // From its start of -1 at 3 a second: 0.5 s to the goal, the fill clamped to [0, 1].
    rt.StepSeconds(0.4);
    // After 0.4 s the bar stands at -1 + 3 * 0.4 = 0.2. The fill shows nothing for the first third
    // of a second, while the position is still below 0.
    EXPECT_GT(fill.fillAmount(), 0.0f);
    EXPECT_LT(fill.fillAmount(), 0.5f);
    rt.StepSeconds(0.15);
    EXPECT_FALSE(bar.IsAnimating());
    EXPECT_EQ(fill.fillAmount(), 0.5f);
    EXPECT_EQ(bar.currentLerp, 0.5f);

    EXPECT_TRUE(bar.SetFill(0.2f, true));
    // The jump moves the position and the goal together but leaves the easing running. It ends at
    // the next step, when it finds no distance left.
    EXPECT_TRUE(bar.SetFill(0.9f, false)) << "a set without animation always takes";
    EXPECT_EQ(fill.fillAmount(), 0.9f);
    rt.Step();
    EXPECT_FALSE(bar.IsAnimating()) << "the easing found itself at the goal";
    EXPECT_EQ(fill.fillAmount(), 0.9f);
}

TEST_F(Bar, WithoutAnimationEverySetShowsAtOnceAndOnlyARepeatOfTheGoalIsRefused) {
    // The steps run on one bar, so each is judged against the goal left by the one before.
    struct Step {
        float lerp;
        bool animateRequested;
        bool taken;
        float shown;
    };
    // A set is refused when it asks for animation and repeats the goal, even though this bar does
    // not animate. The same 0.5 without the request is taken again.
    const Step steps[] = {
        {0.5f, true, true, 0.5f},  {0.5f, true, false, 0.5f}, {0.5f, false, true, 0.5f},
        {0.7f, true, true, 0.7f},  {0.0f, false, true, 0.0f}, {0.0f, true, false, 0.0f},
        {1.0f, false, true, 1.0f},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(bar.SetFill(s.lerp, s.animateRequested), s.taken) << s.lerp;
        EXPECT_EQ(fill.fillAmount(), s.shown) << s.lerp;
        EXPECT_FALSE(bar.IsAnimating());
    }
}

TEST_F(Bar, WholeValuesFillByWhereTheyStandInTheirRange) {
    constexpr std::uint32_t kTop = std::numeric_limits<std::uint32_t>::max();
    struct Case {
        std::uint32_t current, min, max;
        float fill;
    };
    // The fill is (current - min) / (max - min), held to 0..1: 8 in 6..10 gives 2 / 4 = 0.5. A
    // current of 3 below a min of 5 must give 0 although the unsigned difference would wrap, and
    // the empty range 7..7 gives 0 instead of dividing by zero. The cases with kTop cover the full
    // width of the type.
    for (const Case c :
         {Case{5, 0, 10, 0.5f}, Case{15, 0, 10, 1.0f}, Case{3, 5, 10, 0.0f}, Case{8, 6, 10, 0.5f},
          Case{7, 7, 7, 0.0f}, Case{kTop, 0, kTop, 1.0f}, Case{kTop / 2, 0, kTop, 0.5f}}) {
        // Set without animation, so a case is taken even when its fraction equals the previous
        // one.
        bar.SetFill(c.current, c.min, c.max, false);
        EXPECT_FLOAT_EQ(fill.fillAmount(), c.fill) << c.current << " in " << c.min << ".." << c.max;
    }
    // With two values the range starts at 0, so this is 3 / 4.
    bar.SetFill(3u, 4u, false);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.75f);
}

TEST_F(Bar, TheTextFollowsTheValuesAndARepeatWritesNothing) {
    bar.SetFillAndText(5, 10, true);
    bar.SetFillAndText(5, 10, true);
    bar.SetFormat("{0}/{1} HP");
    // The fraction is (12 - 2) / (22 - 2) = 0.5, the same as 5 of 10 before, yet the text must
    // change. The text shows the current value and the max but not the min.
    bar.SetFillAndText(12, 2, 22, true);
    bar.SetFillAndText(12, 2, 22, false);
    bar.SetFillAndText(7, 10, true);
    // Four texts from five sets: the repeated 5 of 10 is dropped, and changing the format writes
    // nothing until the next set.
    EXPECT_THAT(texts, ElementsAre("5 / 10", "12/22 HP", "12/22 HP", "7/10 HP"))
        << "the same fraction of new values is new text; a set without animation always writes";
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.7f);
}

TEST_F(Bar, SwitchedOffMidwayTheFillStaysUntilBackOnAndAHiddenBarShowsItsGoalAtOnce) {
    bar.animate = true;
    // Puts the position at 0 first; from its start of -1 the fill would still be empty after 0.1
    // s. From 0 it reaches about 0.3 by then.
    bar.SetFill(0.0f, false);
    bar.SetFill(1.0f, true);
    rt.StepSeconds(0.1);
    bar.SetEnabled(false);
    const float stopped = fill.fillAmount();
    EXPECT_GT(stopped, 0.0f);
    EXPECT_LT(stopped, 1.0f);
    EXPECT_FALSE(bar.IsAnimating());
    rt.StepSeconds(0.5);
    EXPECT_EQ(fill.fillAmount(), stopped);
    EXPECT_FALSE(bar.SetFill(1.0f, true)) << "the goal is still 1";
    bar.SetEnabled(true);
    EXPECT_TRUE(bar.IsAnimating()) << "back on, it eases on to the goal";
    // About 0.7 is left to go, which takes under a quarter of a second at 3 a second.
    rt.StepSeconds(0.5);
    EXPECT_EQ(fill.fillAmount(), 1.0f);

    bar.SetEnabled(false);
    object.SetActive(false);
    // The component is enabled again but its object is not active, so it is the hidden object that
    // rules out easing here.
    bar.SetEnabled(true);
    EXPECT_TRUE(bar.SetFill(0.4f, true));
    EXPECT_EQ(fill.fillAmount(), 0.4f) << "it cannot ease while hidden";
    object.SetActive(true);
    // The hidden set counts as the goal, so asking for it again after the bar is shown is refused
    // and the fill does not move.
    EXPECT_FALSE(bar.SetFill(0.4f, true));
    EXPECT_EQ(fill.fillAmount(), 0.4f);
}

// The three events write into one list, so a test sees their order as well as their values.
struct Counting : ::testing::Test {
    engine::Runtime rt;
    Counter& counter = GameObject::Create("gold").AddComponent<Counter>();
    std::vector<std::string> heard;
    Counting() {
        counter.onValueChanged +=
            [this](int v) { heard.push_back("changed " + std::to_string(v)); };
        counter.onValueUp += [this](int v) { heard.push_back("up " + std::to_string(v)); };
        counter.onValueDown += [this](int v) { heard.push_back("down " + std::to_string(v)); };
    }
};

TEST_F(Counting, EachChangeRaisesChangedThenItsDirection) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Step {
        const char* what;
        std::function<bool(Counter&)> apply;  // what it answered, where it answers
        bool answer;
        int value;
        std::vector<std::string> raised;
    };
    // The steps share one counter and must stay in this order, since each starts from the value
    // the last one left. Add and Subtract give no answer, so their lambdas return true.
    const Step steps[] = {
        {"set 3", [](Counter& c) { return c.SetValue(3); }, true, 3, {"changed 3", "up 3"}},
        {"set 5", [](Counter& c) { return c.SetValue(5); }, true, 5, {"changed 5", "up 5"}},
        {"set 5 again", [](Counter& c) { return c.SetValue(5); }, false, 5, {}},
        {"subtract -2",
         [](Counter& c) {
             // Taking away -2 raises 5 to 7: the direction follows the resulting value, not the
             // method called.
             c.Subtract(-2);
             return true;
         },
         true,
         7,
         {"changed 7", "up 7"}},
        {"subtract 3",
         [](Counter& c) {
             c.Subtract(3);
             return true;
         },
         true,
         4,
         {"changed 4", "down 4"}},
        {"add -6",
         [](Counter& c) {
             c.Add(-6);
             return true;
         },
         true,
         -2,
         {"changed -2", "down -2"}},
        {"add 0",
         [](Counter& c) {
             // Adding nothing leaves the value as it is, and an unchanged value raises no event.
             c.Add(0);
             return true;
         },
         true,
         -2,
         {}},
        {"subtract 0",
         [](Counter& c) {
             c.Subtract(0);
             return true;
         },
         true,
         -2,
         {}},
        {"handle 1", [](Counter& c) { return c.HandleValue(1); }, true, 1, {"changed 1", "up 1"}},
        {"set max",
         [](Counter& c) { return c.SetValue(kMax); },
         true,
         kMax,
         {"changed " + std::to_string(kMax), "up " + std::to_string(kMax)}},
        {"add past max",
         [](Counter& c) {
             // The sum stops at the largest int instead of overflowing. The value was there
             // already, so nothing is raised.
             c.Add(10);
             return true;
         },
         true,
         kMax,
         {}},
        {"subtract to min",
         [](Counter& c) {
             c.SetValue(kMin + 1);
             // One above the smallest int less 5 would overflow, so the value stops at the
             // smallest. That is still a change of one and is reported as down.
             c.Subtract(5);
             return true;
         },
         true,
         kMin,
         {"changed " + std::to_string(kMin + 1), "down " + std::to_string(kMin + 1),
          "changed " + std::to_string(kMin), "down " + std::to_string(kMin)}},
    };
    for (const Step& s : steps) {
        // Keeps just the events of this step. Its own SetValue calls are included, as in the last
        // step with its four entries.
        heard.clear();
        EXPECT_EQ(s.apply(counter), s.answer) << s.what;
        EXPECT_EQ(counter.LastValue(), s.value) << s.what;
        EXPECT_EQ(static_cast<int>(counter), s.value) << s.what;
        EXPECT_THAT(heard, ElementsAreArray(s.raised)) << s.what;
    }
}

// Uses no fixture, so the runtime is made first and the timer's object is created inside it.
TEST(UITimerValue, EveryWriteReportsWhereCurrentStandsBetweenZeroAndMax) {
    engine::Runtime rt;
    UITimer& timer = GameObject::Create("timer").AddComponent<UITimer>();
    std::vector<float> lerps;
    timer.onLerpChange += [&](float v) { lerps.push_back(v); };
    // With no max there is nothing to divide by, and the fraction is reported as 0.
    timer.SetCurrent(3);  // no max yet
    timer.SetMax(4);
    timer.SetCurrent(1);
    timer.SetCurrent(-2);
    timer.SetCurrent(9);
    // SetMax reports too: 3 of 4 is 0.75, then 1 of 4 is 0.25. Values of -2 and 9 lie outside the
    // range and are reported as 0 and 1.
    EXPECT_THAT(lerps, ElementsAre(0.0f, 0.75f, 0.25f, 0.0f, 1.0f));
    // Just the reported fraction is clamped; the stored value stays at 9, above the max of 4.
    EXPECT_EQ(timer.Current(), 9);
    EXPECT_EQ(timer.Max(), 4);
}

}  // namespace
}  // namespace Quillmere
