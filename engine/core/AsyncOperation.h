#pragma once
// The progress of an operation that finishes over frames (a scene loading). Copies share the
// same operation; a routine can co_await it.

#include <coroutine>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {
struct AsyncState {
    float progress = 0.0f;
    bool isDone = false;
    bool succeeded = false;
    bool allowSceneActivation = true;
    Event<> completed;
};
}  // namespace detail

class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<detail::AsyncState>()) {}

    float progress() const { return state_->progress; }
    bool isDone() const { return state_->isDone; }
    // False when the operation ended without doing its work (an unknown scene).
    bool succeeded() const { return state_->succeeded; }
    // While false, a scene load stops at progress 0.9 and waits.
    bool allowSceneActivation() const { return state_->allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { state_->allowSceneActivation = allow; }
    // Raised once, when the operation is done.
    Event<>& completed() const { return state_->completed; }

    struct Awaiter final : detail::WaitCondition {
        explicit Awaiter(std::shared_ptr<detail::AsyncState> s) : state(std::move(s)) {}
        std::shared_ptr<detail::AsyncState> state;
        bool Ready() const override { return state->isDone; }
        bool await_ready() const noexcept { return state->isDone; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) {
            detail::Suspend(*h.promise().state, h, detail::WaitKind::Predicate, 0, this);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter(state_); }

    detail::AsyncState& state() const { return *state_; }

private:
    std::shared_ptr<detail::AsyncState> state_;
};

}  // namespace engine
