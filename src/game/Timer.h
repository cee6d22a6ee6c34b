#pragma once
// A countdown held inside its owner and copied with it. Nothing runs in the background: whether
// the timer has run out is worked out whenever IsDone is read, and only such a read latches
// `done`, so a clock that later steps back cannot take a seen run-out back.

#include <string>
#include <string_view>

namespace Quillmere {

class Timer {
public:
    // The length Start uses.
    float duration = 1.0f;
    // Clock values; a negative start means the timer is not started.
    float start = -1.0f;
    float end = -1.0f;
    bool done = false;
    // What IsDone answers before the first start.
    bool notStartedValue = false;

    Timer() = default;
    explicit Timer(float aDuration) : duration(aDuration) {}
    // `autoStart` does not start the timer: it lets an owner that must be able to act at once
    // read the timer as done until its first start.
    Timer(float aDuration, bool autoStart) : duration(aDuration), notStartedValue(autoStart) {}
    Timer(const Timer&) = default;
    Timer& operator=(const Timer&) = default;
    Timer(Timer&&) = default;
    Timer& operator=(Timer&&) = default;
    virtual ~Timer() = default;

    // The engine's scaled game clock; variants on another clock override it.
    virtual float CurrentTime() const;
    virtual void Start();
    // Runs `aDuration` this once: `duration` is kept for the next Start().
    void StartOnce(float aDuration);
    void Stop();

    // Stays true after the timer has run out, until Stop().
    bool IsRunning() const { return start >= 0.0f; }
    bool IsDone();
    // Progress from start to end, clamped to [0, 1]; 0 while not started.
    float LerpValue() const;

    explicit operator bool() { return IsDone(); }
    explicit operator float() const { return LerpValue(); }

    // The time left, `precision` digits after the point, followed by `extra`. Negative once the
    // timer has run out, and -1 minus the clock while it is not started.
    std::string ToString(int precision, std::string_view extra) const;
};

}  // namespace Quillmere
