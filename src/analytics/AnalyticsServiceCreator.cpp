/*
 * Builds the analytics service and, if the settings ask for automatic tracking, hooks a start step
 * to Core's initialised event. That step starts tracking at once when GDPR consent is accepted;
 * otherwise it leaves a consent listener that removes itself after the first change to accepted.
 * The static instance_ links creation to the start step, which therefore acts on the service
 * created last.
 */
#include "src/analytics/AnalyticsServiceCreator.h"

#include "src/analytics/AnalyticsService.h"
#include "src/analytics/deltadna/DeltaDnaAnalyticsPlatform.h"
#include "src/analytics/deltadna/DeltaDnaSettings.h"
#include "src/consent/UserConsentService.h"
#include "src/core/Core.h"

namespace Quillmere {

namespace {

using ConsentStatus = UserConsentService::ConsentStatus;
using ConsentTypes = UserConsentService::ConsentTypes;

}  // namespace

AnalyticsHandler::PlatformList AnalyticsServiceCreator::CreatePlatforms() {
    return {std::make_shared<DeltaDnaAnalyticsPlatform>(deltaDnaSettings)};
}

std::shared_ptr<IQuillService> AnalyticsServiceCreator::CreateService() {
    // Null settings throw here, before instance_ is changed.
    auto service = std::make_shared<AnalyticsService>(settings, CreatePlatforms());
    instance_ = service;
    if (settings && settings->AutoStartTracking())
        Core::OnInitialized().AddListener(&AnalyticsServiceCreator::StartTrackingAfterConsent);
    return service;
}

void AnalyticsServiceCreator::StartTrackingAfterConsent() {
    UserConsentService* consent = Core::GetService<UserConsentService>();
    if (!consent) return;
    if (consent->GdprAccepted() == ConsentStatus::Accepted) {
        if (const auto service = instance_.lock()) service->StartTracking();
        return;
    }
    // The id is known only once registration returns, so the listener shares a heap cell that is
    // filled afterwards; a plain captured value would stay 0.
    auto listenerId = std::make_shared<std::uint64_t>(0);
    // Copied now, so the listener starts this service and not one created later.
    std::weak_ptr<AnalyticsService> target = instance_;
    *listenerId =
        consent->AddConsentChangedListener([consent, listenerId, target](ConsentTypes consentType) {
            if (consentType != ConsentTypes::GDPR) return;
            if (consent->GdprAccepted() != ConsentStatus::Accepted) return;
            if (const auto service = target.lock()) service->StartTracking();
            consent->RemoveConsentChangedListener(*listenerId);
        });
}

}  // namespace Quillmere
