/*
 * Parses the outer receipt in the base class, then reads its payload as a second JSON object; if
 * that yields no members, googlePlayReceipt_ stays empty.
 */
#include "src/analytics/GooglePlayReceipt.h"

namespace Quillmere {

GooglePlayReceipt::GooglePlayReceipt(const std::string& receiptString) : Receipt(receiptString) {
    std::optional<Members> members = ReadObject(RequirePayload(), {"json", "signature"});
    if (members) googlePlayReceipt_.emplace(std::move((*members)[0]), std::move((*members)[1]));
}

}  // namespace Quillmere
