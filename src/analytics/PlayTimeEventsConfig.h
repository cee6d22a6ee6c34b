/*
 * Holds compile-time constants only; the play-time tracker builds the event it sends at tracked
 * minutes from the three strings and TARGET_MINUTES_PLAYED.
 */
#pragma once
// Name, parameters and targets of the minutes-played event.

#include "src/analytics/Platform.h"

namespace Quillmere {

struct PlayTimeEventsConfig {
    static constexpr const char* EVENT_MINUTES_PLAYED = "minutesPlayed";
    static constexpr const char* PROPERTY_MINUTES_PLAYED_MINUTES = "minutesPassed";
    static constexpr const char* PROPERTY_MINUTES_PLAYED_FPS = "averageFPS";
    static constexpr Platform TARGET_MINUTES_PLAYED = Platform::DeltaDNA;
    static constexpr Platform PLAY_TIME_TARGET = Platform::DeltaDNA;
};

}  // namespace Quillmere
