#pragma once
// An App Store receipt: the outer payload is the store's receipt text, kept whole.

#include <optional>
#include <string>

#include "src/analytics/Receipt.h"

namespace Quillmere {

class IOSAppStoreReceipt : public Receipt {
public:
    // Throws the JSON reader's error (nlohmann::json::exception) when the receipt is not JSON
    // or has no payload.
    explicit IOSAppStoreReceipt(const std::string& receiptString);

    const std::string& iOSAppStoreReceipt() const { return iOSAppStoreReceipt_; }

private:
    std::string iOSAppStoreReceipt_;
};

}  // namespace Quillmere
