#pragma once
// The framework's single entry for analytics. Events, properties and purchases are forwarded to
// the platforms only while tracking; the platforms' consent follows the player's GDPR consent at
// every start and stop of tracking and at every change of that consent, tracking or not. The
// service also owns the standard events, the persisted standard properties and the play-time
// tracker, whose reports do not wait for tracking.
//
// Lifecycle: constructed by the service creator, initialised by Core (subscribes to consent
// changes, registers the properties for saving), then StartTracking once consent is given.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/analytics/AnalyticsHandler.h"
#include "src/analytics/AnalyticsSettings.h"
#include "src/analytics/AnalyticsValue.h"
#include "src/analytics/Platform.h"
#include "src/analytics/PlayTimeTracker.h"
#include "src/analytics/StandardEvents.h"
#include "src/analytics/StandardProperties.h"
#include "src/consent/UserConsentService.h"
#include "src/core/IQuillService.h"

namespace Quillmere {

class ISaveGameManager;
class PurchaseEventData;

class AnalyticsService : public IQuillService {
public:
    static constexpr const char* LOG_CATEGORY = "Analytics";
    static constexpr const char* PROPERTIES_SAVE_KEY = "AnalyticsProperties";

    using PlatformList = AnalyticsHandler::PlatformList;

    // With a settings asset holding the defaults.
    explicit AnalyticsService(PlatformList platforms);
    // A null `settings` throws ArgumentNullException naming "settings".
    AnalyticsService(std::shared_ptr<AnalyticsSettings> settings, PlatformList platforms);
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    void Initialize() override;
    void Disable() override;
    bool IsInitialized() const override { return isInitialized_; }
    bool IsTracking() const { return isTracking_; }

    void StartTracking();
    void StopTracking();
    void SetTrackingState(bool state, Platform targets);
    // Runs whether or not tracking has started.
    void UpdatePlayTime(float deltaTime);

    // Dropped silently while not tracking.
    void SendEvent(const std::string& name, const EventData& data, Platform targets);
    void SetProperty(const std::string& name, const AnalyticsValue& value, Platform targets);
    // Purchases go to DeltaDNA only.
    void SendPurchaseEvent(const PurchaseEventData* purchaseData);

    const AnalyticsSettings& Settings() const { return *settings_; }
    AnalyticsHandler& Handler() { return handler_; }
    StandardEvents& Events() { return standardEvents_; }
    StandardProperties& Properties() { return standardProperties_; }

private:
    void OnConsentChanged(UserConsentService::ConsentTypes consentType);
    bool GdprAccepted() const;

    bool isTracking_ = false;
    std::shared_ptr<AnalyticsSettings> settings_;
    AnalyticsHandler handler_;
    StandardEvents standardEvents_;
    StandardProperties standardProperties_;
    PlayTimeTracker playTimeTracker_;
    UserConsentService* userConsentService_ = nullptr;
    // The consent listener holds it weakly, so that a notification after this service is gone,
    // or one meant for an earlier initialisation, does nothing.
    std::shared_ptr<AnalyticsService*> self_;
    ISaveGameManager* registeredWith_ = nullptr;
    bool isInitialized_ = false;
};

}  // namespace Quillmere
