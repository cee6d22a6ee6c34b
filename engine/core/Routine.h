#pragma once
// Step routines: C++20 coroutines that wait across frames. A routine function returns Routine and
// co_awaits the waits below; Behaviour::StartCoroutine runs it at once up to its first wait and
// gives back a Coroutine handle that tells whether it is running, finished or stopped.
//
//     Routine Blink() {
//         while (true) { Toggle(); co_await WaitForSeconds(0.5f); }
//     }
//     Coroutine blink_ = StartCoroutine(Blink());
//
// Awaiting a Routine runs it inline as a sub-routine; awaiting a Coroutine handle waits until
// that already started routine ends.
//
// A lambda that captures must not be called to make a routine directly: its captures live in the
// lambda object, a temporary that is gone when the routine resumes. MakeRoutine keeps the lambda
// in the routine's own frame:
//
//     StartCoroutine(MakeRoutine([this]() -> Routine { co_await NextFrame(); Fire(); }));

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class Runtime;

namespace detail {

enum class WaitKind {
    None,
    NextFrame,    // resumes in the next frame's routine phase
    Seconds,      // scaled game time reaches `until`
    Realtime,     // real time since start-up reaches `until`
    Predicate,    // polled every frame
    FixedUpdate,  // after the next fixed step
    EndOfFrame,   // after rendering of this frame
};

struct RoutineState;

// What a suspended routine waits on. Lives in the awaiting coroutine's frame while it waits.
struct WaitCondition {
    virtual bool Ready() const = 0;

protected:
    ~WaitCondition() = default;
};

struct RoutinePromiseBase {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent routine, if any
};

void Suspend(RoutineState& state, std::coroutine_handle<> current, WaitKind kind, double until,
             const WaitCondition* condition);
RoutineState* CurrentState(std::coroutine_handle<> handle);

// Coroutine frames come from a free list of their size (internal/RoutineMemory.h).
void* AllocateRoutineFrame(std::size_t size);
void ReleaseRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace detail

enum class RoutineStatus { Running, Finished, Stopped };

class [[nodiscard]] Routine {
public:
    struct promise_type : detail::RoutinePromiseBase {
        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::ReleaseRoutineFrame(frame, size);
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> handle() const { return handle_; }

    // Awaiting a routine runs it inline; the awaiting routine goes on when it ends.
    struct Awaiter {
        std::coroutine_handle<promise_type> child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// The handle to a started routine. Move-only: the owner keeps it and stops the routine with it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    Coroutine(Coroutine&&) noexcept = default;
    Coroutine& operator=(Coroutine&&) noexcept = default;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    // Empty handles (never started, or refused) read as Finished.
    RoutineStatus status() const;
    bool isRunning() const { return status() == RoutineStatus::Running; }
    explicit operator bool() const { return static_cast<bool>(state_); }

    struct Awaiter final : detail::WaitCondition {
        explicit Awaiter(std::shared_ptr<detail::RoutineState> t) : target(std::move(t)) {}
        std::shared_ptr<detail::RoutineState> target;
        bool Ready() const override;
        bool await_ready() const noexcept { return Ready(); }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) {
            detail::Suspend(*h.promise().state, h, detail::WaitKind::Predicate, 0, this);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& { return Awaiter(state_); }

private:
    friend class Behaviour;
    std::shared_ptr<detail::RoutineState> state_;
};

// Runs `body`, a lambda returning Routine, with the lambda itself kept in this routine's frame.
template <typename F>
Routine MakeRoutine(F body) {
    co_await body();
}

namespace detail {

template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(*h.promise().state, h, Kind, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

double ScaledTimeNow();
double RealtimeNow();

}  // namespace detail

// Resumes in the next frame, after Update.
using NextFrame = detail::SimpleWait<detail::WaitKind::NextFrame>;
// Resumes after the next fixed step (its physics step and trigger contacts included).
using WaitForFixedUpdate = detail::SimpleWait<detail::WaitKind::FixedUpdate>;
// Resumes at the end of this frame, after rendering.
using WaitForEndOfFrame = detail::SimpleWait<detail::WaitKind::EndOfFrame>;

// Resumes in the first frame at which scaled game time has advanced by `seconds`.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(*h.promise().state, h, detail::WaitKind::Seconds,
                        detail::ScaledTimeNow() + seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// The same on real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(*h.promise().state, h, detail::WaitKind::Realtime,
                        detail::RealtimeNow() + seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Polled once a frame after Update, from the next frame on.
template <typename F>
struct WaitUntil final : detail::WaitCondition {
    F predicate;
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    bool Ready() const override { return static_cast<bool>(predicate()); }
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(*h.promise().state, h, detail::WaitKind::Predicate, 0, this);
    }
    void await_resume() const noexcept {}
};

template <typename F>
struct WaitWhile final : detail::WaitCondition {
    F predicate;
    explicit WaitWhile(F f) : predicate(std::move(f)) {}
    bool Ready() const override { return !static_cast<bool>(predicate()); }
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(*h.promise().state, h, detail::WaitKind::Predicate, 0, this);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
