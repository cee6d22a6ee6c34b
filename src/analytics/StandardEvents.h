#pragma once
// The framework's fixed events: the first version the player started, tutorial steps, and the
// parameters of placement events.

#include <cstdint>
#include <string>

#include "src/analytics/AnalyticsValue.h"

namespace Quillmere {

class AnalyticsService;

class StandardEvents {
public:
    explicit StandardEvents(AnalyticsService& service) : service_(service) {}

    void SendFirstVersion();
    void SendTutorialStepStartedEvent(std::int32_t tutorialVersion,
                                      const std::string& tutorialStep);
    void SendTutorialStepCompletedEvent(std::int32_t tutorialVersion,
                                        const std::string& tutorialStep);

    static EventData CreatePlacementEventData(const std::string& placementId);

private:
    AnalyticsService& service_;
};

}  // namespace Quillmere
