#pragma once
// The analytics client's settings asset. Only the release level is applied: development builds
// log at the same level as the shipped game, so the log reads the same in both.

#include "src/analytics/deltadna/client/LogLevel.h"

namespace Quillmere {

struct DeltaDnaSettings {
    ddna::LogLevel debugLogLevel = ddna::LogLevel::DEBUG;
    ddna::LogLevel releaseLogLevel = ddna::LogLevel::ERROR;

    ddna::LogLevel DebugLogLevel() const { return debugLogLevel; }
    ddna::LogLevel ReleaseLogLevel() const { return releaseLogLevel; }
};

}  // namespace Quillmere
