/*
 * Compile-time keys and target platforms of the user properties; StandardProperties passes each
 * key with its own target to the service, so a property is rerouted by changing its target here.
 */
#pragma once
// Names and targets of the framework's standard user properties.

#include "src/analytics/Platform.h"

namespace Quillmere {

struct StandardPropertiesConfig {
    static constexpr const char* START_APP_VERSION = "startVersion";
    static constexpr Platform START_APP_VERSION_TARGET = Platform::None;
    static constexpr const char* REWARDED_VIDEO_COUNT = "rvCount";
    static constexpr Platform REWARDED_VIDEO_COUNT_TARGET = Platform::None;
    static constexpr const char* REMOTE_CONFIG_USER_SEGMENT = "segment";
    static constexpr Platform REMOTE_CONFIG_USER_SEGMENT_TARGET = Platform::None;
};

}  // namespace Quillmere
