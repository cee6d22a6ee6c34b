/*
 * Sets the contract by which events, properties, purchases and the tracking state reach a
 * platform, which also identifies itself and supplies its own formatting of event, parameter and
 * property names.
 */
#pragma once
// One outside analytics service behind the analytics handler.

#include <string>

#include "src/analytics/AnalyticsValue.h"
#include "src/analytics/Platform.h"

namespace Quillmere {

class PurchaseEventData;

class IAnalyticsPlatform {
public:
    // Virtual, so that deleting an adapter through this interface runs the adapter's own
    // destructor.
    virtual ~IAnalyticsPlatform() = default;

    virtual bool HasConsent() const = 0;
    virtual Platform GetPlatform() const = 0;
    virtual void Initialize() = 0;
    virtual void SendEvent(const std::string& name, const EventData& data) = 0;
    virtual void SetProperty(const std::string& name, const AnalyticsValue& value) = 0;
    // Takes a reference where AnalyticsService::SendPurchaseEvent takes a pointer, so a null has
    // to be dealt with before this call.
    virtual void SendPurchaseEvent(const PurchaseEventData& purchaseData) = 0;
    virtual void SetTrackingState(bool state) = 0;
    virtual std::string FormatEventName(const std::string& input) const = 0;
    virtual std::string FormatEventProperty(const std::string& input) const = 0;
    virtual std::string FormatPropertyName(const std::string& input) const = 0;
    // The adapter's full type name, for the log.
    virtual std::string TypeName() const = 0;
};

}  // namespace Quillmere
