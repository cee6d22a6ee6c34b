#pragma once
// The persisted analytics record of the player: sessions, first and last seen, and the play time
// that the minute reports count from.

#include <cstdint>

#include "src/util/Record.h"
#include "src/util/DateTime.h"

namespace Quillmere {

struct PropertiesSaveData {
    std::int32_t SessionCount = 1;
    DateTime SessionStart;
    DateTime FirstSeen;
    DateTime LastSeen;
    double SecondsPlayed = 0.0;
    std::int32_t NextLoggedMinute = 0;
    // An unsigned 32-bit count; the record forms carry no unsigned type, and a 64-bit field writes
    // the same text for every such value. Readers check the range (HasValidRvCount).
    std::int64_t RvCount = 0;

    bool HasValidRvCount() const { return RvCount >= 0 && RvCount <= 0xFFFFFFFFll; }

    QUILL_RECORD(PropertiesSaveData, SessionCount, SessionStart, FirstSeen, LastSeen, SecondsPlayed,
                 NextLoggedMinute, RvCount)
};

}  // namespace Quillmere
