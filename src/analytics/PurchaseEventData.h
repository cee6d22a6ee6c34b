#pragma once
// A purchase as reported to analytics. The record checks itself once, when it is made, and keeps
// the outcome: platforms only ever see records that passed. Each failed check writes one error
// line naming the field, what was expected and what was found.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/analytics/AnalyticsValue.h"
#include "src/analytics/Receipt.h"

namespace Quillmere {

class PurchaseEventData {
public:
    static constexpr const char* NOT_NULL_OR_WHITESPACE = "Not null or whitespace";
    static constexpr const char* LOG_CATEGORY = "Analytics";

    // A non-empty `receiptString` is parsed as a store receipt; text that is not a receipt
    // throws the JSON reader's error (nlohmann::json::exception) to the caller.
    PurchaseEventData(double price, std::optional<std::string> productId, std::int32_t quantity,
                      std::optional<std::string> revenueType,
                      std::optional<std::string> currencyCode,
                      std::optional<std::string> receiptString, EventData extraInfo);

    bool isValid() const { return isValid_; }
    double price() const { return price_; }
    const std::optional<std::string>& productId() const { return productId_; }
    std::int32_t quantity() const { return quantity_; }
    const std::optional<std::string>& revenueType() const { return revenueType_; }
    const std::optional<std::string>& currencyCode() const { return currencyCode_; }
    const EventData& additionalInfo() const { return additionalInfo_; }
    const Receipt* receipt() const { return receipt_.get(); }

private:
    bool ValidateProduct() const;
    bool ValidateReceipt() const;

    bool isValid_ = false;
    double price_;
    std::optional<std::string> productId_;
    std::int32_t quantity_;
    std::optional<std::string> revenueType_;
    std::optional<std::string> currencyCode_;
    EventData additionalInfo_;
    std::shared_ptr<const Receipt> receipt_;
};

}  // namespace Quillmere
