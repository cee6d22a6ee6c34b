/*
 * Parses the receipt in the base class first, then keeps its required payload unparsed.
 */
#include "src/analytics/IOSAppStoreReceipt.h"

namespace Quillmere {

IOSAppStoreReceipt::IOSAppStoreReceipt(const std::string& receiptString)
    : Receipt(receiptString), iOSAppStoreReceipt_(RequirePayload()) {}

}  // namespace Quillmere
