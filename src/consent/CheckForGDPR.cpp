#include "src/consent/CheckForGDPR.h"

#include "engine/ui/Button.h"
#include "src/consent/UserConsentService.h"
#include "src/core/Core.h"
#include "src/util/DateTime.h"

namespace Quillmere {

void CheckForGDPR::Start() {
    waitingForCore_ = Core::OnInitialized().AddListener([this] {
        waitingForCore_ = 0;
        RunCheck();
    });
}

void CheckForGDPR::OnDestroy() {
    if (waitingForCore_ != 0) Core::OnInitialized().RemoveListener(waitingForCore_);
    waitingForCore_ = 0;
    if (consentButton) consentButton->onClick.RemoveListener(this, &CheckForGDPR::ConsentToGDPR);
}

void CheckForGDPR::RunCheck() {
    if (consentButton) consentButton->onClick.AddListener(this, &CheckForGDPR::ConsentToGDPR);
    service = Core::GetService<UserConsentService>();
    if (!service) return;  // the lookup logged it; without the service no consent can be kept
    const UserConsentService::ConsentStatus gdpr = service->GdprAccepted();
    if (checkRegionForGdpr && !IsCountryWithinGdprTimezone()) {
        ConsentToGDPR();
        return;
    }
    if (gdpr == UserConsentService::ConsentStatus::Accepted) {
        onConsentToGdpr.Invoke();
    } else {
        onPushGdpr.Invoke();
    }
}

void CheckForGDPR::ConsentToGDPR() {
    if (!service) return;
    service->SetConsentStatus(UserConsentService::ConsentTypes::AgeRestricted, true);
    service->SetConsentStatus(UserConsentService::ConsentTypes::GDPR, true);
    onConsentToGdpr.Invoke();
}

bool CheckForGDPR::IsCountryWithinGdprTimezone() {
    // Local time of the very instant read as UTC: two separate clock readings would differ by
    // the time between them, which tips an offset of exactly -2:00 into the zone.
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = utc.ToLocalTime();
    return IsWithinGdprTimezone(local - utc);
}

bool CheckForGDPR::IsWithinGdprTimezone(TimeSpan offsetFromUtc) {
    const auto hours = offsetFromUtc.Ticks() / TimeSpan::TicksPerHour;
    return hours >= -1 && hours < 4;
}

}  // namespace Quillmere
