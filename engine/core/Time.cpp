/*
 * Answers game code's time queries from the current runtime's TimeState, looked up afresh on each
 * call. Getters read through Now(), which falls back to defaults, and setters write through
 * Mutable(), which yields null when no runtime exists, so the write is dropped. State is kept in
 * doubles and narrowed to float on return.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Time reads zero before a runtime exists, so that start-up code can ask without crashing.
const TimeState& Now() {
    // Static so the returned reference stays valid; its timeScale is 1 and fixedDeltaTime 0.02,
    // not zero.
    static const TimeState none;
    const Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->time() : none;
}

TimeState* Mutable() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? &rt->time() : nullptr;
}

}  // namespace

float Time::time() {
    const TimeState& t = Now();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::deltaTime() {
    const TimeState& t = Now();
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(Now().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return Now().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Now().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Now().realtimeSinceStartup);
}
float Time::fixedTime() {
    return static_cast<float>(Now().fixedTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(Now().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or negative lengths are ignored and the previous step stays.
    if (TimeState* t = Mutable(); t && seconds > 0) t->fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() {
    return static_cast<float>(Now().maximumDeltaTime);
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (TimeState* t = Mutable(); t && seconds > 0) t->maximumDeltaTime = seconds;
}
float Time::timeScale() {
    return static_cast<float>(Now().timeScale);
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0, unlike the setters above, which keep the old value.
    if (TimeState* t = Mutable()) t->timeScale = scale < 0 ? 0 : scale;
}
float Time::timeSinceLevelLoad() {
    const TimeState& t = Now();
    // Subtracts in double before narrowing, so a long session doesn't coarsen the result; uses
    // frame time even inside a fixed step.
    return static_cast<float>(t.time - t.levelLoadTime);
}
std::int64_t Time::frameCount() {
    return Now().frameCount;
}
bool Time::inFixedTimeStep() {
    return Now().inFixedStep;
}

}  // namespace engine
