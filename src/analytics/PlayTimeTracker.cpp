/*
 * Update adds the frame's seconds to the stored total, turns the total into whole minutes and
 * compares them with the stored next minute; ReportMinute runs only when that minute is reached.
 * The totals live in StandardProperties, while the frame-rate samples are held here.
 */
#include "src/analytics/PlayTimeTracker.h"

#include <cmath>
#include <limits>

#include "src/analytics/AnalyticsHandler.h"
#include "src/analytics/PlayTimeEventsConfig.h"
#include "src/analytics/PlayTimePropertiesConfig.h"
#include "src/analytics/StandardProperties.h"
#include "src/util/DevLog.h"

namespace Quillmere {

namespace {

// Truncation toward zero that stays defined for values outside the 32-bit range.
std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    // Casting a double outside the target range is undefined behaviour, so both ends are clamped
    // before the cast.
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

PlayTimeTracker::PlayTimeTracker(AnalyticsHandler& handler, StandardProperties& properties)
    : handler_(handler), properties_(properties) {}

bool PlayTimeTracker::IsTrackedMinute(std::int32_t minute) {
    if (minute <= 0) return false;
    if (minute <= 10) return true;
    if (minute <= 30) return minute % 5 == 0;
    if (minute <= 60) return minute % 10 == 0;
    if (minute <= 120) return minute % 20 == 0;
    return false;
}

void PlayTimeTracker::Update(float deltaTime) {
    // Until the properties have data, neither play time nor frame rate is counted.
    if (!properties_.Data()) return;
    fpsCounter_.Update();
    const double secondsPlayed = properties_.SecondsPlayed() + static_cast<double>(deltaTime);
    properties_.SetSecondsPlayed(secondsPlayed);
    // Cut to whole seconds first, then to minutes: 125.9 gives 125, then 2. The stored total keeps
    // its fraction, so short frames still add up.
    const std::int32_t minutes = TruncateToInt32(secondsPlayed) / 60;
    if (minutes < properties_.NextLoggedMinute()) return;
    ReportMinute(minutes);
}

void PlayTimeTracker::ReportMinute(std::int32_t minutes) {
    // Moved on before anything is sent, so a minute that no platform accepts is not retried. If 3
    // was due and 5 is reached, 5 is reported and 6 is due next.
    properties_.SetNextLoggedMinute(minutes + 1);
    if (StandardProperties::IsFirstSession() &&
        minutes <= handler_.Settings().FirstSessionMinutesMax()) {
        handler_.SetProperty(PlayTimePropertiesConfig::FIRST_SESSION_MINUTES, minutes,
                             PlayTimePropertiesConfig::TARGET_FIRST_SESSION_MINUTES);
    }
    handler_.SetProperty(PlayTimePropertiesConfig::USER_PROPERTY_GAME_TIME, minutes,
                         PlayTimePropertiesConfig::TARGET_GAME_TIME);
    // Minute 12 ends here with its properties set; minute 15 goes on to the event.
    if (!IsTrackedMinute(minutes)) {
        DevLog::Log(LOG_CATEGORY, "Minute '{0}' is not logged for MinutesPlayed user event.",
                    minutes);
        return;
    }
    EventData data;
    data.Set(PlayTimeEventsConfig::PROPERTY_MINUTES_PLAYED_MINUTES, minutes);
    data.Set(PlayTimeEventsConfig::PROPERTY_MINUTES_PLAYED_FPS, fpsCounter_.FrameRate());
    handler_.SendEvent(PlayTimeEventsConfig::EVENT_MINUTES_PLAYED, data,
                       PlayTimeEventsConfig::TARGET_MINUTES_PLAYED);
}

}  // namespace Quillmere
