#pragma once
// The analytics settings asset; the app's assets override the defaults.

#include <cstdint>

namespace Quillmere {

struct AnalyticsSettings {
    // The game's service creator starts tracking by itself once consent is given.
    bool autoStartTracking = true;
    // The editor switch of the event log; see LogAnalyticsEvents().
    bool logAnalyticsEvents = true;
    // The last minute of the first session for which the first-session minutes are reported.
    std::int32_t maxFirstSessionMinutes = 10;

    bool AutoStartTracking() const { return autoStartTracking; }
    std::int32_t FirstSessionMinutesMax() const { return maxFirstSessionMinutes; }
    // The event log stays silent whatever the editor switch says: it would repeat every event
    // of the session in the log.
    bool LogAnalyticsEvents() const { return false; }
};

}  // namespace Quillmere
