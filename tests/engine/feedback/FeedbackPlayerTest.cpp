// When a player's effects start, run and end, on which clock, and what stopping them does.

#include <gtest/gtest.h>

#include "tests/engine/feedback/FeedbackFixture.h"

namespace {

using namespace engine;
using quill::test::RecordingEffect;
using FeedbackPlayback = quill::test::FeedbackFixture;
using Log = std::vector<std::string>;

// Makes a runtime for each case instead of using the fixture's, so every case starts at frame 0
// and the logged frame numbers can be read as durations.
TEST(FeedbackTiming, EffectsStartAfterTheirDelayAndCompleteAfterTheirDuration) {
    constexpr double kFrame = quill::test::FeedbackFixture::kFrame;
    struct Case {
        float delay, duration, timeScale;
        FeedbackTimeMode mode;
        Log expected;  // played between frames 0 and 1
    };
    // At 64 frames a second, 0.125 s are 8 frames. At half speed a scaled effect needs twice as
    // many: 16 for the delay and 32 for the 0.25 s, so it completes at 48, while an unscaled one
    // keeps to 8 and 24.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, FeedbackTimeMode::Scaled, {"play@0", "complete@0"}},
        {0.0f, 0.25f, 1.0f, FeedbackTimeMode::Scaled, {"play@0", "complete@16"}},
        {0.25f, 0.0f, 1.0f, FeedbackTimeMode::Scaled, {"play@16", "complete@16"}},
        {0.125f, 0.25f, 1.0f, FeedbackTimeMode::Scaled, {"play@8", "complete@24"}},
        {0.125f, 0.25f, 0.5f, FeedbackTimeMode::Scaled, {"play@16", "complete@48"}},
        {0.125f, 0.25f, 0.5f, FeedbackTimeMode::Unscaled, {"play@8", "complete@24"}},
    };
    for (const Case& c : cases) {
        Runtime local{RuntimeOptions{ClockMode::Simulated, kFrame}};
        Time::SetTimeScale(c.timeScale);
        FeedbackPlayer& player = GameObject::Create("p").AddComponent<FeedbackPlayer>();
        RecordingEffect& effect = player.AddFeedback<RecordingEffect>();
        effect.delay = c.delay;
        effect.duration = c.duration;
        effect.timeMode = c.mode;
        player.PlayFeedbacks();
        // Without delay and duration both hooks run inside PlayFeedbacks, and the player is idle
        // again when it returns.
        EXPECT_EQ(player.IsPlaying(), c.delay > 0.0f || c.duration > 0.0f);
        // The limit lies well above the longest case of 48 frames and keeps an effect that never
        // ends from hanging the test.
        local.StepUntil([&] { return !player.IsPlaying(); }, 100);
        EXPECT_EQ(effect.log, c.expected) << c.delay << " " << c.duration << " " << c.timeScale;
        // The last update reports a progress of exactly 1 before the effect completes. An effect
        // without duration has no progress to check.
        if (c.duration > 0.0f) {
            EXPECT_FLOAT_EQ(effect.lastT, 1.0f);
        }
    }
}

TEST_F(FeedbackPlayback, UpdatesRunOncePerFrameAfterTheStartWithRisingProgress) {
    FeedbackPlayer& player = MakePlayer();
    RecordingEffect& effect = player.AddFeedback<RecordingEffect>();
    effect.duration = 0.125f;  // 8 frames
    player.PlayFeedbacks();
    // Playing runs no update; the first comes with the next frame step.
    EXPECT_EQ(effect.updates, 0);
    rt.Steps(2);
    EXPECT_EQ(effect.updates, 2);
    EXPECT_FLOAT_EQ(effect.lastT, 0.25f);
    EXPECT_FLOAT_EQ(effect.elapsed(), 2.0f / 64.0f);
    rt.Steps(10);
    // 12 frames have passed, but the updates stop with the run at 8.
    EXPECT_EQ(effect.updates, 8);
}

TEST_F(FeedbackPlayback, StopEndsRunningEffectsAndCancelsWaitingOnesWithoutHooks) {
    FeedbackPlayer& player = MakePlayer();
    RecordingEffect& running = player.AddFeedback<RecordingEffect>();
    running.duration = 1.0f;
    RecordingEffect& waiting = player.AddFeedback<RecordingEffect>();
    waiting.delay = 1.0f;
    player.PlayFeedbacks();
    rt.Steps(4);
    EXPECT_TRUE(running.isRunning());
    // A waiting effect counts as playing but not as running until its delay is over.
    EXPECT_TRUE(waiting.IsPlaying());
    EXPECT_FALSE(waiting.isRunning());
    player.StopFeedbacks();
    EXPECT_FALSE(player.IsPlaying());
    // Long enough for the waiting effect's delay of 64 frames to pass, so a start that was not
    // cancelled would show up in its log.
    rt.Steps(100);
    EXPECT_EQ(running.log, (Log{"play@0", "stop@4"}));
    EXPECT_TRUE(waiting.log.empty());

    running.Play();
    waiting.Play();
    waiting.Stop();
    // Effects played directly count for the player too: it is playing as long as one of them is.
    EXPECT_TRUE(player.IsPlaying());
    running.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackPlayback, PlayingAgainRestartsTheRunWithoutEndingIt) {
    FeedbackPlayer& player = MakePlayer();
    RecordingEffect& effect = player.AddFeedback<RecordingEffect>();
    effect.duration = 0.125f;
    player.PlayFeedbacks();
    rt.Steps(6);
    player.PlayFeedbacks();
    rt.Steps(6);
    // Frame 12 is past the first run's end at 8; the replay at 6 moved the end to 6 + 8 = 14, with
    // neither a stop nor a complete in between.
    EXPECT_TRUE(effect.IsPlaying());
    rt.Steps(2);
    EXPECT_EQ(effect.log, (Log{"play@0", "play@6", "complete@14"}));

    // With a delay the current run goes on until the new one starts.
    effect.log.clear();
    // Delay and duration are 16 frames each. The play at frame 14 starts at 30 and ends at 46. The
    // play at 34 is still waiting then and starts at 50, so the first run completes undisturbed.
    effect.delay = 0.25f;
    effect.duration = 0.25f;
    effect.Play();
    rt.Steps(20);
    effect.Play();
    rt.Steps(40);
    EXPECT_EQ(effect.log, (Log{"play@30", "complete@46", "play@50", "complete@66"}));
}

TEST_F(FeedbackPlayback, InactiveEffectsAndPlayersPlayNothingAndDisablingStops) {
    FeedbackPlayer& player = MakePlayer();
    RecordingEffect& off = player.AddFeedback<RecordingEffect>();
    off.active = false;
    RecordingEffect& on = player.AddFeedback<RecordingEffect>();
    on.duration = 1.0f;
    on.intensity = 0.8f;
    player.PlayFeedbacks(0.5f);
    EXPECT_TRUE(off.log.empty());
    // The effect's own intensity times that of the play: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(on.currentIntensity(), 0.4f);
    player.gameObject().SetActive(false);
    EXPECT_EQ(on.log, (Log{"play@0", "stop@0"}));
    // On an inactive object neither the player nor a single effect can be started.
    player.PlayFeedbacks();
    on.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.FindFeedback(""), &off);
    on.label = "flash";
    EXPECT_EQ(player.FindFeedback("flash"), &on);
    // A search by type gives the first effect added, even one that is switched off; an index
    // counts in the order of adding.
    EXPECT_EQ(player.GetFeedback<RecordingEffect>(), &off);
    EXPECT_EQ(&player.GetFeedback(1), &on);
}

// The hooks a frame-counted effect is built on (a material flicker, for one): it runs until it
// finishes itself, counts the frame steps after each play, and a play while it runs only resets
// the count.
class FrameCountedEffect : public FeedbackEffect {
public:
    // No duration ends this effect; only Finish or a stop does.
    FrameCountedEffect() { duration = kUntilFinished; }
    int frames = 2;
    bool swapped = false;
    // Counts changes to the swapped state, so a replay during a run adds nothing.
    int swaps = 0;

protected:
    void OnPlay() override {
        // Must come before the early return, or a play during a run would not start the count
        // over.
        passed_ = 0;
        if (swapped) return;
        swapped = true;
        ++swaps;
    }
    void OnUpdate(float) override {
        // With frames at 2 the count goes 1, 2, 3, and the third step ends the run.
        if (++passed_ > frames) {
            swapped = false;
            Finish();
        }
    }
    // A run that is cut short must undo the swap as well, since it never reaches the step that
    // would.
    void OnStop() override { swapped = false; }

private:
    int passed_ = 0;
};

// Plays a player from its own Update, to show that where in the frame a play happens does not
// change which frame steps count.
class Trigger : public Behaviour {
public:
    FeedbackPlayer* player = nullptr;
    bool fire = false;
    void Update() override {
        if (fire) player->PlayFeedbacks();
        // Cleared after each Update, so setting fire gives one play.
        fire = false;
    }
};

TEST(FeedbackTiming, AFrameCountedEffectEndsOnTheThirdFrameStepAfterItsLastPlay) {
    constexpr double kFrame = quill::test::FeedbackFixture::kFrame;
    for (const bool triggerFirst : {true, false}) {
        Runtime local{RuntimeOptions{ClockMode::Simulated, kFrame}};
        // Creation order decides whose Update comes first. Made before the player, the trigger
        // plays ahead of the player's own step in that frame; made after it, behind that step.
        Trigger* early = triggerFirst ? &GameObject::Create("t").AddComponent<Trigger>() : nullptr;
        FeedbackPlayer& player = GameObject::Create("p").AddComponent<FeedbackPlayer>();
        Trigger& trigger = early ? *early : GameObject::Create("t").AddComponent<Trigger>();
        trigger.player = &player;
        FrameCountedEffect& flicker = player.AddFeedback<FrameCountedEffect>();

        local.Step();
        trigger.fire = true;
        local.Step();  // played in this frame
        EXPECT_TRUE(flicker.swapped);
        local.Step();
        trigger.fire = true;
        local.Step();  // played again, one step later: the count starts over
        // Frame 4 set the count to 0, and frames 5 and 6 bring it to 2, so the swap still holds.
        // Had the frame of the play counted as well, it would be over by now when the trigger
        // comes first.
        local.Steps(2);
        EXPECT_TRUE(flicker.swapped) << triggerFirst;
        // Two plays but one swap, because the second found the effect still swapped.
        EXPECT_EQ(flicker.swaps, 1);
        local.Step();
        EXPECT_FALSE(flicker.swapped) << triggerFirst;
        EXPECT_FALSE(flicker.IsPlaying());
    }
}

}  // namespace
