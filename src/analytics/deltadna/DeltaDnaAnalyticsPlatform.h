#pragma once
// The analytics platform over the DeltaDNA client's shared instance. It follows the consent
// state the analytics handler gives it: the client runs only with consent, and withdrawing
// consent stops the client, clears what it stored and asks the service to forget the player.

#include <memory>
#include <string>

#include "src/analytics/IAnalyticsPlatform.h"
#include "src/analytics/deltadna/DeltaDnaSettings.h"

namespace Quillmere {

class DeltaDnaAnalyticsPlatform : public IAnalyticsPlatform {
public:
    static constexpr const char* LOG_CATEGORY = "DeltaDNA";

    // Without settings the platform never initialises; every event is then dropped with a
    // warning.
    explicit DeltaDnaAnalyticsPlatform(std::shared_ptr<const DeltaDnaSettings> settings);

    bool HasConsent() const override { return hasConsent_; }
    Platform GetPlatform() const override { return Platform::DeltaDNA; }
    void Initialize() override;
    void SendEvent(const std::string& name, const EventData& data) override;
    // User properties are not passed on to this service.
    void SetProperty(const std::string& name, const AnalyticsValue& value) override;
    // Throws std::overflow_error for a price that no decimal number holds (NaN, infinite or
    // beyond its range), as the client takes amounts as decimals only.
    void SendPurchaseEvent(const PurchaseEventData& purchaseData) override;
    void SetTrackingState(bool state) override;
    std::string FormatEventName(const std::string& input) const override;
    std::string FormatEventProperty(const std::string& input) const override;
    std::string FormatPropertyName(const std::string& input) const override;
    std::string TypeName() const override { return "Quillmere.DeltaDnaAnalyticsPlatform"; }

private:
    bool CanContinue() const;

    std::shared_ptr<const DeltaDnaSettings> settings_;
    bool isInitialized_ = false;
    bool hasConsent_ = false;
};

}  // namespace Quillmere
