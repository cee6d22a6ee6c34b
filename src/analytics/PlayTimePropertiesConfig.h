#pragma once
// Names and targets of the play-time user properties.

#include "src/analytics/Platform.h"

namespace Quillmere {

struct PlayTimePropertiesConfig {
    static constexpr const char* FIRST_SESSION_MINUTES = "firstSessionMinutes";
    static constexpr Platform TARGET_FIRST_SESSION_MINUTES = Platform::DeltaDNA;
    static constexpr const char* USER_PROPERTY_GAME_TIME = "gameTime";
    static constexpr Platform TARGET_GAME_TIME = Platform::DeltaDNA;
};

}  // namespace Quillmere
