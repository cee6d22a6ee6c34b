/*
 * Runs a combo score against a countdown and reports to listeners through events. While idle,
 * adding score or time goes through StartTimer, which resets both values; while running, additions
 * are clamped into the configured ranges. Update takes off the frame time and hands over to
 * StopTimer at zero.
 */
#include "src/time/TimedComboCounter.h"

#include <cstdint>
#include <limits>

#include "engine/core/Time.h"

namespace Quillmere {

namespace {

// The score is clamped afterwards anyway; saturating first keeps a huge bonus from overflowing.
int SaturatingAdd(int a, int b) {
    // Summed in 64 bits, where two ints cannot overflow.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

void TimedComboCounter::Initialize(const FloatSetting& time, const IntSetting& combo) {
    timeSettings = time;
    comboSettings = combo;
    onComboTimeMaxChange.Invoke(time.max);
    isRunning = false;
    onIsRunning.Invoke(false);
}

int TimedComboCounter::AddComboScore(int add) {
    if (isRunning) {
        comboScore = comboSettings.Clamp(SaturatingAdd(comboScore, add));
    } else {
        StartTimer();
    }
    onComboCounterChange.Invoke(comboScore);
    return comboScore;
}

void TimedComboCounter::StartTimer() {
    StartTimer(timeSettings.start);
}

void TimedComboCounter::StartTimer(float start) {
    comboScore = comboSettings.start;
    comboTimer = timeSettings.Clamp(start);
    onComboTimerChange.Invoke(comboTimer);
    isRunning = true;
    onIsRunning.Invoke(true);
}

void TimedComboCounter::AddTime(float add) {
    if (!isRunning) {
        StartTimer(timeSettings.start + add);
        return;
    }
    // With 4 s left and a maximum of 5, adding 3 gives 5. A negative `add` does not end the combo
    // here; the next Update checks for that.
    comboTimer = timeSettings.Clamp(comboTimer + add);
    onComboTimerChange.Invoke(comboTimer);
}

void TimedComboCounter::StopTimer() {
    isRunning = false;
    // Only the score is reset; ComboTimer() keeps its last value until the next start.
    comboScore = comboSettings.min;
    onComboCounterChange.Invoke(comboScore);
    onIsRunning.Invoke(false);
}

void TimedComboCounter::Update() {
    if (!isRunning) return;
    // Not clamped, so with 0.01 s left and a 0.02 s frame listeners receive -0.01 just before the
    // stop.
    comboTimer -= engine::Time::deltaTime();
    onComboTimerChange.Invoke(comboTimer);
    if (comboTimer <= 0.0f) StopTimer();
}

}  // namespace Quillmere
