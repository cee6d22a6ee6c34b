#pragma once
// A number of particles emitted at once at a time of the system's cycle, optionally repeated
// `cycleCount` times (0: for as long as the cycle lasts) every `repeatInterval` seconds.

#include "engine/particles/MinMaxCurve.h"

namespace engine {

struct Burst {
    // Repeats closer together than this would flood a frame, so shorter intervals count as it.
    static constexpr float kMinRepeatInterval = 0.01f;

    Burst() = default;
    Burst(float time, int count) : time(time), count(static_cast<float>(count)) {}
    Burst(float time, int minCount, int maxCount)
        : time(time), count(static_cast<float>(minCount), static_cast<float>(maxCount)) {}
    Burst(float time, MinMaxCurve count, int cycleCount, float repeatInterval)
        : time(time), count(count), cycleCount(cycleCount), repeatInterval(repeatInterval) {}

    float time = 0.0f;             // seconds into the cycle
    MinMaxCurve count = 30.0f;     // rounded to whole particles
    int cycleCount = 1;            // 0 repeats without end
    float repeatInterval = 0.01f;  // seconds between repeats
    float probability = 1.0f;      // chance, in [0, 1], that each repeat emits at all
};

}  // namespace engine
