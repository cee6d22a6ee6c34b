/*
 * Keeps a countdown as two clock values, start and end, and compares them with CurrentTime on each
 * read, so overriding that one method moves the whole timer to another clock.
 */
#include "src/game/Timer.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/util/Format.h"

namespace Quillmere {

float Timer::CurrentTime() const {
    return engine::Time::time();
}

void Timer::Start() {
    StartOnce(duration);
}

void Timer::StartOnce(float aDuration) {
    const float now = CurrentTime();
    start = now;
    end = now + aDuration;
    done = false;
}

void Timer::Stop() {
    start = -1.0f;
    end = -1.0f;
    done = false;
}

bool Timer::IsDone() {
    if (done) return true;
    if (start < 0.0f) return notStartedValue;
    // The comparison is strict: a timer started at 10 for 2 seconds is not yet done at exactly 12.
    if (end < CurrentTime()) done = true;
    return done;
}

float Timer::LerpValue() const {
    return engine::Mathf::InverseLerp(start, end, CurrentTime());
}

std::string Timer::ToString(int precision, std::string_view extra) const {
    // A precision of 1 builds "{0:F1}{1}".
    const std::string format = "{0:F" + std::to_string(precision) + "}{1}";
    return Format(format, end - CurrentTime(), extra);
}

}  // namespace Quillmere
