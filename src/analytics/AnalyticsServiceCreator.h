#pragma once
// The game's creator of the analytics service: one DeltaDNA platform, and, when the settings
// ask for it, tracking that starts once the player has accepted GDPR consent (at the end of the
// boot, so that consent stored in an earlier run counts).

#include <memory>

#include "src/analytics/AnalyticsHandler.h"
#include "src/analytics/AnalyticsSettings.h"
#include "src/core/ServiceCreator.h"

namespace Quillmere {

class AnalyticsService;
struct DeltaDnaSettings;

class AnalyticsServiceCreator : public ServiceCreator {
public:
    std::shared_ptr<AnalyticsSettings> settings = std::make_shared<AnalyticsSettings>();
    std::shared_ptr<DeltaDnaSettings> deltaDnaSettings;

    std::shared_ptr<IQuillService> CreateService() override;

    // The service this creator made last; empty once Core has let it go.
    static std::shared_ptr<AnalyticsService> Instance() { return instance_.lock(); }

    // Starts tracking at once if GDPR consent is accepted; otherwise at the first GDPR change
    // to accepted. Age-restriction changes are ignored.
    static void StartTrackingAfterConsent();

protected:
    // The platforms the service is made with.
    virtual AnalyticsHandler::PlatformList CreatePlatforms();

private:
    // Weak: Core owns the service.
    static inline std::weak_ptr<AnalyticsService> instance_;
};

}  // namespace Quillmere
