/*
 * Builds the parameters of the fixed events and hands them to the analytics service under the
 * names and targets of StandardEventsConfig. The Send methods do both steps in one call, while
 * CreatePlacementEventData is static and only returns the parameters, leaving the event name and
 * the sending to its caller.
 */
#include "src/analytics/StandardEvents.h"

#include "engine/core/Application.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/StandardEventsConfig.h"

namespace Quillmere {

void StandardEvents::SendFirstVersion() {
    EventData data;
    data.Set(StandardEventsConfig::APPLICATION_VERSION_PROPERTY, engine::Application::version());
    service_.SendEvent(StandardEventsConfig::START_VERSION_EVENT, data,
                       StandardEventsConfig::START_VERSION_TARGET);
}

void StandardEvents::SendTutorialStepStartedEvent(std::int32_t tutorialVersion,
                                                  const std::string& tutorialStep) {
    EventData data;
    data.Set(StandardEventsConfig::TUTORIAL_PROPERTY_VERSION, tutorialVersion);
    data.Set(StandardEventsConfig::TUTORIAL_PROPERTY_STEP, tutorialStep);
    service_.SendEvent(StandardEventsConfig::TUTORIAL_EVENT_BEGIN, data,
                       StandardEventsConfig::TUTORIAL_EVENT_BEGIN_TARGET);
}

// Carries the same two keys as the started event, so a step's start and completion can be matched
// by version and step; a parameter added to one belongs in the other as well.
void StandardEvents::SendTutorialStepCompletedEvent(std::int32_t tutorialVersion,
                                                    const std::string& tutorialStep) {
    EventData data;
    data.Set(StandardEventsConfig::TUTORIAL_PROPERTY_VERSION, tutorialVersion);
    data.Set(StandardEventsConfig::TUTORIAL_PROPERTY_STEP, tutorialStep);
    service_.SendEvent(StandardEventsConfig::TUTORIAL_EVENT_COMPLETE, data,
                       StandardEventsConfig::TUTORIAL_EVENT_COMPLETE_TARGET);
}

EventData StandardEvents::CreatePlacementEventData(const std::string& placementId) {
    EventData data;
    data.Set(StandardEventsConfig::PLACEMENT_PROPERTY, placementId);
    return data;
}

}  // namespace Quillmere
