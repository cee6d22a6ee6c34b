/*
 * Compile-time names, parameter keys and target platforms that StandardEvents passes to the
 * analytics service.
 */
#pragma once
// Names and targets of the framework's standard events.

#include "src/analytics/Platform.h"

namespace Quillmere {

struct StandardEventsConfig {
    // StandardPropertiesConfig uses the same text as the key of a user property; the two constants
    // are separate, so changing one leaves the other as it is.
    static constexpr const char* START_VERSION_EVENT = "startVersion";
    static constexpr const char* APPLICATION_VERSION_PROPERTY = "version";
    static constexpr Platform START_VERSION_TARGET = Platform::DeltaDNA;

    static constexpr const char* TUTORIAL_EVENT_BEGIN = "tutorialBegin";
    static constexpr Platform TUTORIAL_EVENT_BEGIN_TARGET = Platform::None;
    static constexpr const char* TUTORIAL_EVENT_COMPLETE = "tutorialComplete";
    static constexpr Platform TUTORIAL_EVENT_COMPLETE_TARGET = Platform::None;
    static constexpr Platform TUTORIAL_TARGET = Platform::None;
    // Both tutorial events use these two keys, so a rename changes the parameters of both.
    static constexpr const char* TUTORIAL_PROPERTY_VERSION = "tutorialVersion";
    static constexpr const char* TUTORIAL_PROPERTY_STEP = "tutorialStep";

    static constexpr const char* PLACEMENT_PROPERTY = "placement";

    static constexpr Platform PURCHASES_TARGET = Platform::DeltaDNA;
};

}  // namespace Quillmere
