// The combo counter on a simulated clock of quarter-second frames, so that countdowns land on
// exact values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/time/TimedComboCounter.h"

namespace Quillmere {
namespace {

using ::testing::ElementsAre;

// Records each event of the counter as text in one journal, so tests can compare the order across
// different events as well as the values.
class TimeValuesCombo : public ::testing::Test {
protected:
    void SetUp() override {
        // Listeners are attached before Initialize, because Initialize already raises events that
        // the first test expects.
        counter = &engine::GameObject::Create("combo").AddComponent<TimedComboCounter>();
        counter->onComboCounterChange.AddListener(
            [this](int v) { journal.push_back("score " + std::to_string(v)); });
        counter->onComboTimeMaxChange.AddListener(
            [this](float v) { journal.push_back("max " + Number(v)); });
        counter->onComboTimerChange.AddListener(
            [this](float v) { journal.push_back("timer " + Number(v)); });
        counter->onIsRunning.AddListener(
            [this](bool v) { journal.push_back(v ? "running" : "stopped"); });
        // Countdown 2 s in [0, 3], score 1 in [0, 10].
        counter->Initialize(FloatSetting(2, 0, 3), IntSetting(1, 0, 10));
    }

    static std::string Number(float v) {
        std::string text = std::to_string(v);
        // to_string writes six decimals, so "2.500000" becomes "2.5". Trimming stops at the point,
        // which keeps the zero of "10.000000"; a point left at the end is then removed.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }

    engine::Runtime rt{engine::RuntimeOptions{engine::ClockMode::Simulated, 0.25}};
    TimedComboCounter* counter = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TimeValuesCombo, InitializeAnnouncesTheMaximumAndAStoppedCounter) {
    EXPECT_THAT(journal, ElementsAre("max 3", "stopped"));
    EXPECT_FALSE(counter->isRunning);
}

TEST_F(TimeValuesCombo, FirstScoreStartsTheComboAtItsStartValueThenAddsClamped) {
    journal.clear();
    // The call that starts the combo returns the start value 1, and its 5 is not added. Later
    // calls add: 1 + 5 = 6.
    EXPECT_EQ(counter->AddComboScore(5), 1);
    EXPECT_THAT(journal, ElementsAre("timer 2", "running", "score 1"));
    EXPECT_TRUE(counter->isRunning);
    EXPECT_FLOAT_EQ(counter->ComboTimer(), 2.0f);

    EXPECT_EQ(counter->AddComboScore(5), 6);
    EXPECT_EQ(counter->AddComboScore(100), 10);
    // 10 + INT_MAX does not fit in an int, so the sum must not be formed in plain int before
    // clamping.
    EXPECT_EQ(counter->AddComboScore(INT_MAX), 10);
    EXPECT_EQ(counter->AddComboScore(-100), 0);
    EXPECT_EQ(counter->ComboScore(), 0);
}

TEST_F(TimeValuesCombo, AddTimeWhileStoppedStartsFromTheStartValuePlusTheAddition) {
    struct Case {
        float add;
        float timer;
    };
    // Each sum starts from 2 and is clamped to [0, 3]: 2 + 3 = 5 becomes 3. StopTimer makes every
    // round begin from a stopped counter.
    for (const Case c : {Case{0.5f, 2.5f}, Case{3.0f, 3.0f}, Case{-1.5f, 0.5f}}) {
        SCOPED_TRACE(c.add);
        counter->StopTimer();
        counter->AddTime(c.add);
        EXPECT_TRUE(counter->isRunning);
        EXPECT_FLOAT_EQ(counter->ComboTimer(), c.timer);
        EXPECT_EQ(counter->ComboScore(), 1);
    }
}

TEST_F(TimeValuesCombo, AddTimeWhileRunningExtendsTheCountdownWithinTheRange) {
    counter->StartTimer();
    journal.clear();
    counter->AddTime(0.5f);
    counter->AddTime(4.0f);
    // 3 - 10 is clamped to 0, yet the counter keeps running: reaching zero through AddTime does
    // not itself end the combo.
    counter->AddTime(-10.0f);
    EXPECT_THAT(journal, ElementsAre("timer 2.5", "timer 3", "timer 0"));
    EXPECT_TRUE(counter->isRunning);
}

TEST_F(TimeValuesCombo, CountdownOnGameTimeStopsInTheFrameItReachesZero) {
    // 0.5 s lasts exactly two frames of 0.25 s.
    counter->StartTimer(0.5f);
    counter->AddComboScore(4);
    journal.clear();

    rt.Step();
    EXPECT_THAT(journal, ElementsAre("timer 0.25"));
    // At scale 0 a frame adds no game time, so the countdown holds at 0.25. The scale must return
    // to 1 before the next step, or the combo would never end.
    engine::Time::SetTimeScale(0);
    rt.Step();
    EXPECT_FLOAT_EQ(counter->ComboTimer(), 0.25f);
    engine::Time::SetTimeScale(1);

    journal.clear();
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("timer 0", "score 0", "stopped"));
    EXPECT_FALSE(counter->isRunning);
    EXPECT_EQ(counter->ComboScore(), 0);

    // A stopped counter stays silent in later frames.
    journal.clear();
    rt.Step();
    EXPECT_THAT(journal, ElementsAre());
}

TEST_F(TimeValuesCombo, StartTimerClampsAndRestartsTheScore) {
    // The first call only starts the combo at 1 and the second raises it to 7. StartTimer then
    // puts it back to 1 without a score event, and announces "running" although the counter
    // already ran.
    counter->AddComboScore(0);
    counter->AddComboScore(6);
    journal.clear();
    counter->StartTimer(7.0f);
    EXPECT_THAT(journal, ElementsAre("timer 3", "running"));
    EXPECT_EQ(counter->ComboScore(), 1);
}

}  // namespace
}  // namespace Quillmere
