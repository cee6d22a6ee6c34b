/*
 * Runs step routines from start to end: Start resumes a routine at once, Suspend records what it
 * waits for and queues it, and a later Drain resumes it when due. A RoutineState ties together the
 * outermost frame, the innermost frame to resume, and the status shared with Coroutine handles.
 * Errors and stops are only recorded while a routine is on the stack; Resume acts on them when
 * control returns, and Finish then destroys the frames.
 */
#include "engine/core/internal/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/internal/RoutineMemory.h"
#include "engine/core/internal/RuntimeAccess.h"

namespace engine {

// Runs when a routine reaches its end. A sub-routine hands control straight to the frame awaiting
// it, while the outermost one marks the state Finished; returning the no-op coroutine gives
// control back to Resume, which cleans up.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    detail::RoutineState* state = p.state;
    // A failed or stopped routine goes back to the scheduler, which destroys the whole chain.
    if (p.continuation && state && state->status == RoutineStatus::Running && !state->error) {
        state->current = p.continuation;
        return p.continuation;
    }
    if (state && !p.continuation && !state->error && state->status == RoutineStatus::Running) {
        state->status = RoutineStatus::Finished;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (state && !state->error) state->error = std::current_exception();
}

namespace detail {

// Waits are given in float seconds and time is summed frame by frame, so both drift in their
// last bits; a wait that is due must not slip a frame over that.
constexpr double kTimeTolerance = 1e-6;

void Suspend(RoutineState& state, std::coroutine_handle<> current, WaitKind kind, double until,
             const WaitCondition* condition) {
    // The fields must be set before Enqueue, which picks the queue from the wait kind.
    state.current = current;
    state.wait = kind;
    state.until = until;
    state.condition = condition;
    Runtime& rt = Runtime::Current();
    state.suspendFrame = rt.time().frameCount;
    RuntimeAccess::scheduler(rt).Enqueue(state);
}

double ScaledTimeNow() {
    return Runtime::Current().time().time;
}
double RealtimeNow() {
    return Runtime::Current().time().realtimeSinceStartup;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& q : queues_) {
        for (auto& s : q) {
            if (s->status == RoutineStatus::Running) Finish(*s, RoutineStatus::Stopped);
        }
        q.clear();
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto state = std::allocate_shared<RoutineState>(RoutineAllocator<RoutineState>());
    state->root = std::move(routine);
    state->root.handle().promise().state = state.get();
    state->current = state->root.handle();
    state->owner = &owner;
    owner.routines_.push_back(state.get());
    // Runs the body up to its first suspension before Start returns, so the state has to be wired
    // up first, and a routine that never waits is already Finished when the caller gets it.
    Resume(state);
    return state;
}

void RoutineScheduler::Enqueue(RoutineState& state) {
    QueueId id = kFrame;
    if (state.wait == WaitKind::FixedUpdate) id = kFixed;
    if (state.wait == WaitKind::EndOfFrame) id = kEndOfFrame;
    // The queue shares ownership, which keeps a suspended routine alive even if its caller drops
    // the returned pointer.
    queues_[id].push_back(state.shared_from_this());
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.status != RoutineStatus::Running) return;
    if (state.executing) {
        // It is on the stack: mark it; Resume destroys it when control comes back.
        state.status = RoutineStatus::Stopped;
        return;
    }
    // Any queue entry stays behind; Drain skips it by its status and suspendedCount leaves it out.
    Finish(state, RoutineStatus::Stopped);
}

void RoutineScheduler::Finish(RoutineState& state, RoutineStatus status) {
    state.status = status;
    state.condition = nullptr;
    if (Behaviour* owner = state.owner) {
        auto& list = owner->routines_;
        auto it = std::find(list.begin(), list.end(), &state);
        if (it != list.end()) list.erase(it);
        state.owner = nullptr;
    }
    // Destroying the outermost frame destroys the awaited sub-routines with it.
    state.root = Routine();
    state.current = {};
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    // Cleared before resuming, since the routine may call Suspend and set new values before
    // control comes back.
    state->wait = WaitKind::None;
    state->condition = nullptr;
    state->executing = true;
    state->current.resume();
    state->executing = false;
    if (state->error) {
        // Copied first because Finish clears the state's owner.
        const Behaviour* owner = state->owner;
        std::exception_ptr error = state->error;
        Finish(*state, RoutineStatus::Finished);
        Debug::LogException(error, owner);
        return;
    }
    // Covers both a normal end and a Stop made while the routine was running.
    if (state->status != RoutineStatus::Running) Finish(*state, state->status);
}

void RoutineScheduler::Drain(QueueId id, std::int64_t frame, double time, double realtime) {
    // Routines that wait again while this queue drains land in the fresh queue, so each one
    // resumes at most once per drain.
    Queue& spare = spare_[id];
    spare.clear();
    std::swap(queues_[id], spare);
    for (std::size_t i = 0; i < spare.size(); ++i) {
        std::shared_ptr<RoutineState>& s = spare[i];
        if (s->status != RoutineStatus::Running) continue;
        bool ready = true;
        if (id == kFrame) {
            switch (s->wait) {
                case WaitKind::NextFrame:
                    // The frame test keeps a routine from resuming in the frame it suspended in:
                    // suspended in frame 10, it is eligible from 11.
                    ready = frame > s->suspendFrame;
                    break;
                case WaitKind::Seconds:
                    // With until at 2.5, a summed time of 2.4999995 is already due, as the
                    // threshold is 2.499999.
                    ready = frame > s->suspendFrame && time >= s->until - kTimeTolerance;
                    break;
                case WaitKind::Realtime:
                    ready = frame > s->suspendFrame && realtime >= s->until - kTimeTolerance;
                    break;
                case WaitKind::Predicate:
                    ready = frame > s->suspendFrame && s->condition && s->condition->Ready();
                    break;
                default:
                    break;
            }
        }
        if (!ready) {
            // Not due yet, so it goes back to the live queue, behind routines that suspended again
            // earlier in this drain.
            queues_[id].push_back(std::move(s));
            continue;
        }
        Resume(s);
    }
    spare.clear();
}

void RoutineScheduler::ResumeFrameWaits(std::int64_t frame, double time, double realtime) {
    Drain(kFrame, frame, time, realtime);
}
void RoutineScheduler::ResumeFixedWaits() {
    // This queue has no due test, so the zeros are unused and each running entry resumes.
    Drain(kFixed, 0, 0, 0);
}
void RoutineScheduler::ResumeEndOfFrameWaits() {
    Drain(kEndOfFrame, 0, 0, 0);
}

int RoutineScheduler::suspendedCount() const {
    int n = 0;
    for (const auto& q : queues_) {
        for (const auto& s : q)
            n += s->status == RoutineStatus::Running ? 1 : 0;
    }
    return n;
}

}  // namespace detail

RoutineStatus Coroutine::status() const {
    return state_ ? state_->status : RoutineStatus::Finished;
}

bool Coroutine::Awaiter::Ready() const {
    // A target that was stopped or failed releases its waiter too, not just one that completed.
    return !target || target->status != RoutineStatus::Running;
}

}  // namespace engine
