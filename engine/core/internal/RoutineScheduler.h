#pragma once
// Keeps the suspended step routines, one queue per place in the frame where routines resume,
// and resumes them there. Queues are double-buffered, so resuming allocates nothing once they
// have grown to their working size.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

namespace detail {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine root;
    std::coroutine_handle<> current;  // the innermost frame, the one to resume
    Behaviour* owner = nullptr;
    RoutineStatus status = RoutineStatus::Running;
    bool executing = false;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::int64_t suspendFrame = 0;
    const WaitCondition* condition = nullptr;
    std::exception_ptr error;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    std::shared_ptr<RoutineState> Start(Behaviour& owner, Routine routine);
    void Stop(RoutineState& state);
    void Enqueue(RoutineState& state);

    // The frame's routine phase: next-frame, timed, real-time and polled waits.
    void ResumeFrameWaits(std::int64_t frame, double time, double realtime);
    void ResumeFixedWaits();
    void ResumeEndOfFrameWaits();

    int suspendedCount() const;

private:
    using Queue = std::vector<std::shared_ptr<RoutineState>>;
    enum QueueId { kFrame, kFixed, kEndOfFrame, kQueues };

    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state, RoutineStatus status);
    void Drain(QueueId id, std::int64_t frame, double time, double realtime);

    Queue queues_[kQueues];
    Queue spare_[kQueues];
};

}  // namespace detail
}  // namespace engine
