/*
 * Pins when coroutines run, what they wait for and how they end. A Host behaviour starts routines,
 * which run at once to their first wait and are then resumed by the runtime's frame steps. Notes
 * carry the frame number, so the journal shows both the order and the frame of each resumption.
 * Guards inside the routines count live frames, which proves that stopping, failing, deactivating
 * or destroying also frees the routine's locals.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using quill::test::Journal;
using ::testing::ElementsAre;

namespace {

// Counts live routine frames: a frame that is destroyed destroys its locals.
struct FrameGuard {
    // The count is kept by reference and usually belongs to the test body, so guarded frames must
    // be gone before that body returns.
    explicit FrameGuard(int& live) : live_(live) { ++live_; }
    ~FrameGuard() { --live_; }
    int& live_;
};

class Host : public Behaviour {
public:
    Journal* journal = nullptr;
    std::function<Routine(Host&)> onUpdate;  // started once, from the first Update
    Coroutine fromUpdate;

    void Note(const std::string& s) {
        // The frame count is still 0 before the first step, so notes from a routine started in the
        // test body carry "@0".
        journal->push_back(s + "@" + std::to_string(Time::frameCount()));
    }
    void Update() override {
        Note("Update");
        // The exchange empties onUpdate before the routine runs, so it starts once. The function
        // taken out dies at the end of this statement while the routine lives on, so the lambda
        // should reach its data through the Host parameter and not through captures.
        if (onUpdate) fromUpdate = StartCoroutine(std::exchange(onUpdate, nullptr)(*this));
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
};

struct RoutineTest : ::testing::Test {
    Journal journal;
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
    GameObject& go = GameObject::Create("host");
    Host& host = go.AddComponent<Host>();
    // Update writes through this pointer, so it has to be set before the first step.
    RoutineTest() { host.journal = &journal; }
};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitAndResumesAtEachWaitsPlaceInTheFrame) {
    host.onUpdate = [](Host& h) -> Routine {
        h.Note("begin");
        co_await NextFrame();
        h.Note("next frame");
        co_await WaitForFixedUpdate();
        h.Note("after fixed step");
        co_await WaitForEndOfFrame();
        h.Note("end of frame");
    };
    rt.Steps(3);
    // The begin note falls inside Update, before the frame's LateUpdate. NextFrame resumes between
    // Update and LateUpdate of frame 2. That frame's fixed step has passed by then, so the next
    // wait lasts until frame 3, and the last one until after its LateUpdate.
    EXPECT_THAT(journal,
                ElementsAre("FixedUpdate@1", "Update@1", "begin@1", "LateUpdate@1", "FixedUpdate@2",
                            "Update@2", "next frame@2", "LateUpdate@2", "FixedUpdate@3",
                            "after fixed step@3", "Update@3", "LateUpdate@3", "end of frame@3"));
    EXPECT_EQ(host.fromUpdate.status(), RoutineStatus::Finished);
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndRealtimeIgnoresTheScale) {
    float scaledDoneAt = -1, realDoneAt = -1;
    host.StartCoroutine(MakeRoutine([&]() -> Routine {
        co_await WaitForSeconds(0.1f);
        scaledDoneAt = Time::realtimeSinceStartup();
    }));
    host.StartCoroutine(MakeRoutine([&]() -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        realDoneAt = Time::realtimeSinceStartup();
    }));
    // Set after both waits have begun, so a scaled wait must follow game time as it passes and not
    // fix its end in real time at the start.
    Time::SetTimeScale(0.5f);
    rt.Steps(20);
    EXPECT_NEAR(realDoneAt, 0.10f, 1e-4);
    // At half scale a 0.02 second frame adds 0.01 of game time, so 0.1 seconds take ten frames, or
    // 0.2 real seconds. The realtime wait is over after five.
    EXPECT_NEAR(scaledDoneAt, 0.20f, 1e-4);

    bool resumed = false;
    host.StartCoroutine(MakeRoutine([&]() -> Routine {
        co_await WaitForSeconds(0.01f);
        resumed = true;
    }));
    Time::SetTimeScale(0);
    rt.Steps(50);
    EXPECT_FALSE(resumed) << "paused game time holds scaled waits";
    Time::SetTimeScale(1);
    // A single frame at full scale adds 0.02 seconds, enough for the 0.01 wait that 50 paused
    // frames did not move.
    rt.Step();
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhilePollFromTheNextFrame) {
    int counter = 0;
    std::vector<int> seen;
    host.StartCoroutine(MakeRoutine([&]() -> Routine {
        co_await WaitUntil([&] { return counter >= 3; });
        seen.push_back(counter);
        co_await WaitWhile([&] { return counter < 5; });
        seen.push_back(counter);
    }));
    for (int i = 0; i < 8; ++i) {
        // Raised before the step, so the routine sees 1 in the first frame. WaitUntil passes at 3;
        // WaitWhile polls from the next frame, still holds at 4 and lets go at 5.
        ++counter;
        rt.Step();
    }
    EXPECT_THAT(seen, ElementsAre(3, 5));

    bool ran = false;
    host.StartCoroutine(MakeRoutine([&]() -> Routine {
        co_await WaitUntil([] { return true; });
        ran = true;
    }));
    EXPECT_FALSE(ran) << "even a condition that already holds waits for the next frame";
    rt.Step();
    EXPECT_TRUE(ran);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInlineAndAwaitingAHandleWaitsForItsEnd) {
    auto child = [&](int n) -> Routine {
        host.Note("child " + std::to_string(n));
        co_await NextFrame();
        host.Note("child done " + std::to_string(n));
    };
    Coroutine worker = host.StartCoroutine(MakeRoutine([&]() -> Routine {
        // Frames of 0.02 seconds reach 0.04 after two and 0.06 after three, so the worker ends in
        // frame 3.
        co_await WaitForSeconds(0.05f);
        host.Note("worker done");
    }));
    host.StartCoroutine(MakeRoutine([&]() -> Routine {
        // Awaiting a Routine runs it as part of this one, whereas the worker below is awaited by
        // its handle and runs on its own.
        co_await child(1);
        host.Note("parent after child");
        co_await worker;
        host.Note("parent after worker");
    }));
    rt.Steps(5);
    Journal notes;
    for (const auto& e : journal) {
        // Drops FixedUpdate and LateUpdate notes too, since their names also end in "Update".
        if (e.find("Update@") == std::string::npos) notes.push_back(e);
    }
    // The awaiting routine goes on in the same pass as the routine it waited for ends.
    EXPECT_THAT(notes, ElementsAre("child 1@0", "child done 1@1", "parent after child@1",
                                   "worker done@3", "parent after worker@3"));
}

TEST_F(RoutineTest, StoppingEndsTheRoutineAndDestroysItsFrames) {
    int live = 0;
    auto loop = [&]() -> Routine {
        FrameGuard g(live);
        while (true)
            co_await NextFrame();
    };
    Coroutine a = host.StartCoroutine(loop());
    Coroutine b = host.StartCoroutine(loop());
    // Both guards exist before any step because StartCoroutine runs the body up to its first wait.
    EXPECT_EQ(live, 2);
    host.StopCoroutine(a);
    EXPECT_EQ(a.status(), RoutineStatus::Stopped);
    // The frame is destroyed within the stop call itself, without waiting for a step.
    EXPECT_EQ(live, 1);
    rt.Step();
    host.StopAllCoroutines();
    EXPECT_EQ(b.status(), RoutineStatus::Stopped);
    EXPECT_EQ(live, 0);

    // A routine that stops itself goes on to its next wait, then ends.
    Coroutine self;
    bool after = false;
    // The lambda captures the handle by reference and reads it only after its first wait, by which
    // time the assignment has happened.
    self = host.StartCoroutine(MakeRoutine([&]() -> Routine {
        FrameGuard g(live);
        co_await NextFrame();
        host.StopCoroutine(self);
        after = true;
        co_await NextFrame();
        ADD_FAILURE() << "resumed after being stopped";
    }));
    // More steps than the routine needs, so that a wrong resumption would have the chance to show.
    rt.Steps(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(self.status(), RoutineStatus::Stopped);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, RoutinesDieWithTheirOwnerOrItsDeactivationButNotWithDisabling) {
    int live = 0;
    auto loop = [&]() -> Routine {
        FrameGuard g(live);
        while (true)
            co_await NextFrame();
    };
    Coroutine r = host.StartCoroutine(loop());
    host.SetEnabled(false);
    rt.Step();
    EXPECT_TRUE(r.isRunning()) << "a disabled behaviour keeps its routines";
    go.SetActive(false);
    // Checked without a step in between: deactivation ends the routines at once.
    EXPECT_EQ(r.status(), RoutineStatus::Stopped);
    EXPECT_EQ(live, 0);

    // Reactivated first, since starting a routine on an inactive object is refused.
    go.SetActive(true);
    Coroutine s = host.StartCoroutine(loop());
    Object::Destroy(go);
    rt.Step();
    EXPECT_EQ(s.status(), RoutineStatus::Stopped);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsThereAndTakesTheOthersAlong) {
    int live = 0;
    bool resumedAfterDeactivation = false;
    auto loop = [&]() -> Routine {
        FrameGuard g(live);
        while (true)
            co_await NextFrame();
    };
    auto hide = [&]() -> Routine {
        FrameGuard g(live);
        co_await NextFrame();
        // The deactivation stops the very routine that is running. Its frame cannot be destroyed
        // underneath it, so it goes on to the next wait and ends there.
        go.SetActive(false);
        co_await NextFrame();
        resumedAfterDeactivation = true;
    };
    Coroutine other = host.StartCoroutine(loop());
    Coroutine self = host.StartCoroutine(hide());
    rt.Steps(3);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_EQ(self.status(), RoutineStatus::Stopped);
    EXPECT_EQ(other.status(), RoutineStatus::Stopped);
    EXPECT_FALSE(resumedAfterDeactivation);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(host.runningCoroutineCount(), 0);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    int live = 0;
    auto failing = [&]() -> Routine {
        FrameGuard g(live);
        co_await NextFrame();
        throw std::logic_error("bad state");
    };
    Coroutine nested = host.StartCoroutine(MakeRoutine([&]() -> Routine {
        FrameGuard g(live);
        co_await failing();
        ADD_FAILURE() << "the parent of a failed routine went on";
    }));
    int ticks = 0;
    Coroutine healthy = host.StartCoroutine(MakeRoutine([&]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }));
    rt.Steps(3);
    // The exception passes through the awaiting parent and ends it too. The status is Finished, as
    // Stopped is for routines ended from outside or by their own stop request.
    EXPECT_EQ(nested.status(), RoutineStatus::Finished);
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(healthy.isRunning());
    // One tick when the routine starts and one for each of the three steps make 4.
    EXPECT_EQ(ticks, 4);
    // Two nested routines end, but the exception is logged once.
    EXPECT_THAT(log.messages(LogType::Exception), ElementsAre("std::logic_error: bad state"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    go.SetActive(false);
    bool ran = false;
    Coroutine c = host.StartCoroutine(MakeRoutine([&]() -> Routine {
        ran = true;
        co_return;
    }));
    // The refusal gives an empty handle, and it comes before the body's first line, although a
    // start normally runs the body at once.
    EXPECT_FALSE(c);
    EXPECT_FALSE(ran);
    EXPECT_THAT(log.messages(LogType::Error),
                ElementsAre("Cannot start a routine on 'host': the object is inactive"));
}

}  // namespace
