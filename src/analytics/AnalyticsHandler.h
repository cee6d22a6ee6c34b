#pragma once
// Passes events, user properties, purchases and consent states on to the installed analytics
// platforms. A call reaches a platform when the platform's bit is in the call's target set and
// the platform has the user's consent (consent states go to every platform in the set). The
// platforms are visited in the order given; one platform's failure is logged and never stops
// the others.

#include <memory>
#include <string>
#include <vector>

#include "src/analytics/AnalyticsSettings.h"
#include "src/analytics/AnalyticsValue.h"
#include "src/analytics/IAnalyticsPlatform.h"
#include "src/analytics/Platform.h"

namespace Quillmere {

class PurchaseEventData;

class AnalyticsHandler {
public:
    static constexpr const char* LOG_CATEGORY = "Analytics";

    using PlatformList = std::vector<std::shared_ptr<IAnalyticsPlatform>>;

    // `settings` must not be null; the platform list never changes afterwards.
    AnalyticsHandler(std::shared_ptr<AnalyticsSettings> settings, PlatformList platforms);

    const AnalyticsSettings& Settings() const { return *settings_; }
    const PlatformList& Platforms() const { return platforms_; }

    void InitializePlatforms();
    static void TryInitializePlatform(IAnalyticsPlatform& platform);
    static bool ShouldSendTo(const IAnalyticsPlatform& platform, Platform targets);

    void SendEvent(const std::string& name, const EventData& data, Platform targets);
    void SetProperty(const std::string& name, const AnalyticsValue& value, Platform targets);
    // A null record is logged as an error; an invalid one is dropped silently, since its
    // validation already said why.
    void SendPurchaseEvent(const PurchaseEventData* purchaseData, Platform targets);
    // Every platform whose bit is in `targets`, whatever its consent: this is how consent is
    // given to it.
    void SetTrackingStates(bool state, Platform targets);

    // The event log; silent unless the settings switch it on.
    void LogAnalyticsEvent(const std::string& logMessage,
                           const std::vector<IAnalyticsPlatform*>& targetPlatforms) const;

private:
    std::shared_ptr<AnalyticsSettings> settings_;
    const PlatformList platforms_;
};

}  // namespace Quillmere
