#pragma once
// Counts the player's play time over all sessions. Every new whole minute it reports the minute
// as the game-time property (and, early in the first session, as the first-session minutes), and
// at the tracked minutes it sends the minutes-played event with the average frame rate. The
// reports go to the handler directly, so they do not wait for tracking to start; each minute is
// reported once in the player's lifetime because the count is stored.

#include <cstdint>

#include "src/analytics/FPSCounter.h"

namespace Quillmere {

class AnalyticsHandler;
class StandardProperties;

class PlayTimeTracker {
public:
    static constexpr const char* LOG_CATEGORY = "Analytics";

    PlayTimeTracker(AnalyticsHandler& handler, StandardProperties& properties);

    // One frame of `deltaTime` seconds. Allocates only in a frame that reaches a new minute;
    // if a frame spans several minutes, only the last one is reported.
    void Update(float deltaTime);

    // 1 to 10, then every 5th minute to 30, every 10th to 60 and every 20th to 120.
    static bool IsTrackedMinute(std::int32_t minute);

    const FPSCounter& fpsCounter() const { return fpsCounter_; }

private:
    void ReportMinute(std::int32_t minutes);

    AnalyticsHandler& handler_;
    StandardProperties& properties_;
    FPSCounter fpsCounter_;
};

}  // namespace Quillmere
