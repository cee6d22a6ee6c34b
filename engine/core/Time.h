#pragma once
// Time as game code reads it, for the current runtime's frame. Inside FixedUpdate, `time` and
// `deltaTime` are those of the fixed step.

#include <cstdint>

namespace engine {

class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    // The same, unrounded: for measuring short spans late in a long session, where a float's
    // steps grow to milliseconds.
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float timeSinceLevelLoad();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
