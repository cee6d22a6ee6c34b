#pragma once
// A Google Play receipt: the outer payload is itself a JSON object holding the store's purchase
// data text and its signature.

#include <optional>
#include <string>

#include "src/analytics/Receipt.h"

namespace Quillmere {

class GooglePlayReceipt : public Receipt {
public:
    class GooglePlayReceiptData {
    public:
        GooglePlayReceiptData(std::optional<std::string> json, std::optional<std::string> signature)
            : purchaseData_(std::move(json)), dataSignature_(std::move(signature)) {}

        const std::optional<std::string>& purchaseData() const { return purchaseData_; }
        const std::optional<std::string>& dataSignature() const { return dataSignature_; }

    private:
        std::optional<std::string> purchaseData_;
        std::optional<std::string> dataSignature_;
    };

    // Throws the JSON reader's error (nlohmann::json::exception) when the receipt or its payload
    // is not JSON, or the payload is missing.
    explicit GooglePlayReceipt(const std::string& receiptString);

    // Absent when the payload was JSON null.
    const GooglePlayReceiptData* googlePlayReceipt() const {
        return googlePlayReceipt_ ? &*googlePlayReceipt_ : nullptr;
    }

private:
    std::optional<GooglePlayReceiptData> googlePlayReceipt_;
};

}  // namespace Quillmere
