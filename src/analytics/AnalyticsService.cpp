/*
 * Routes the game's calls to the analytics handler behind two flags: isInitialized_, raised by
 * Initialize, and isTracking_, raised by StartTracking. Events, properties and purchases need
 * isTracking_, play time needs only isInitialized_, and SetTrackingState goes straight to the
 * handler without a check. StartTracking and StopTracking do nothing until Initialize has run. A
 * consent listener added in Initialize passes GDPR changes on to the handler for as long as the
 * service lives.
 */
#include "src/analytics/AnalyticsService.h"

#include "src/analytics/StandardEventsConfig.h"
#include "src/core/Core.h"
#include "src/core/ISaveGameManager.h"
#include "src/util/FormatException.h"

namespace Quillmere {

namespace {

// Runs inside the initialiser list, so a null pointer throws before handler_ is built from
// settings_.
std::shared_ptr<AnalyticsSettings> Required(std::shared_ptr<AnalyticsSettings> settings) {
    if (!settings) throw ArgumentNullException("settings");
    return settings;
}

}  // namespace

AnalyticsService::AnalyticsService(PlatformList platforms)
    : AnalyticsService(std::make_shared<AnalyticsSettings>(), std::move(platforms)) {}

// Members are built in the order the header declares them. settings_ has to stay ahead of
// handler_, and handler_ and standardProperties_ ahead of playTimeTracker_, which keeps references
// to both.
AnalyticsService::AnalyticsService(std::shared_ptr<AnalyticsSettings> settings,
                                   PlatformList platforms)
    : settings_(Required(std::move(settings))),
      handler_(settings_, std::move(platforms)),
      standardEvents_(*this),
      standardProperties_(*this),
      playTimeTracker_(handler_, standardProperties_) {}

AnalyticsService::~AnalyticsService() {
    // Only a manager that the running Core still holds is known to be alive; after shutdown the
    // manager may already be gone.
    const Core* core = Core::Instance();
    if (registeredWith_ && core && core->save == registeredWith_)
        registeredWith_->UnregisterSaveGameHandler(standardProperties_);
}

void AnalyticsService::Initialize() {
    // A fresh token silences the listener of an earlier initialisation.
    self_ = std::make_shared<AnalyticsService*>(this);
    userConsentService_ = Core::GetService<UserConsentService>();
    if (userConsentService_) {
        std::weak_ptr<AnalyticsService*> self = self_;
        userConsentService_->AddConsentChangedListener(
            [self](UserConsentService::ConsentTypes consentType) {
                if (const auto service = self.lock()) (*service)->OnConsentChanged(consentType);
            });
    }
    isInitialized_ = true;
    Core* core = Core::Instance();
    ISaveGameManager* save = core ? core->save : nullptr;
    if (save) {
        // Remembered so that the destructor can compare it with the manager Core holds at that
        // time.
        registeredWith_ = save;
        save->RegisterSaveGameHandler(standardProperties_);
    }
}

// Clears both flags, so sends, play-time updates and StartTracking return early until Initialize
// runs again.
void AnalyticsService::Disable() {
    isInitialized_ = false;
    isTracking_ = false;
}

// Without a consent service the answer is false, so the platforms are told there is no consent.
bool AnalyticsService::GdprAccepted() const {
    return userConsentService_ &&
           userConsentService_->GdprAccepted() == UserConsentService::ConsentStatus::Accepted;
}

void AnalyticsService::StartTracking() {
    if (!isInitialized_) return;
    // Raised first, so that whatever the steps below send through this service's SendEvent or
    // SetProperty is not dropped.
    isTracking_ = true;
    standardProperties_.CheckSession();
    handler_.InitializePlatforms();
    handler_.SetTrackingStates(GdprAccepted(), AllPlatforms);
    if (StandardProperties::IsFirstSession()) standardEvents_.SendFirstVersion();
}

void AnalyticsService::StopTracking() {
    if (!isInitialized_) return;
    isTracking_ = false;
    // Passes the consent status, not a plain false: with consent accepted the platforms are still
    // told true, and it is isTracking_ that holds events back.
    handler_.SetTrackingStates(GdprAccepted(), AllPlatforms);
}

void AnalyticsService::SetTrackingState(bool state, Platform targets) {
    handler_.SetTrackingStates(state, targets);
}

void AnalyticsService::UpdatePlayTime(float deltaTime) {
    if (isInitialized_) playTimeTracker_.Update(deltaTime);
}

void AnalyticsService::SendEvent(const std::string& name, const EventData& data, Platform targets) {
    if (isTracking_) handler_.SendEvent(name, data, targets);
}

void AnalyticsService::SetProperty(const std::string& name, const AnalyticsValue& value,
                                   Platform targets) {
    if (isTracking_) handler_.SetProperty(name, value, targets);
}

void AnalyticsService::SendPurchaseEvent(const PurchaseEventData* purchaseData) {
    if (isTracking_)
        handler_.SendPurchaseEvent(purchaseData, StandardEventsConfig::PURCHASES_TARGET);
}

void AnalyticsService::OnConsentChanged(UserConsentService::ConsentTypes consentType) {
    if (consentType != UserConsentService::ConsentTypes::GDPR) return;
    // The notification carries only the type of consent, so the status is read again from the
    // consent service.
    handler_.SetTrackingStates(GdprAccepted(), AllPlatforms);
}

}  // namespace Quillmere
