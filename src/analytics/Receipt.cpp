/*
 * Turns a store's receipt text into optional text fields. The Receipt constructor sends the text
 * through StoreReceiptData::Parse, which asks ReadObject for three members and takes them by
 * position, and then copies the transaction id out of the parsed data. RequirePayload reads the
 * payload from that same data later.
 */
#include "src/analytics/Receipt.h"

#include <nlohmann/json.hpp>

namespace Quillmere {

namespace {

// Folds only the ASCII letters A to Z, so the locale plays no part and other bytes must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<Receipt::Members> Receipt::ReadObject(const std::string& text,
                                                    std::initializer_list<std::string_view> names) {
    // ordered_json keeps the members in text order, which the loop below needs:
    // {"store":"a","Store":"b"} gives "b", while a sorting JSON type would visit "Store" first and
    // give "a".
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    if (json.is_null()) return std::nullopt;
    if (!json.is_object())
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);

    Members members(names.size());
    std::size_t index = 0;
    for (std::string_view name : names) {
        // A reader that streams the object keeps the last of several matching members.
        for (const auto& [key, value] : json.items()) {
            if (!EqualsIgnoringCase(key, name)) continue;
            // A later null wins too and clears the value an earlier match stored.
            if (value.is_null())
                members[index].reset();
            else
                members[index] = value.get<std::string>();
        }
        ++index;
    }
    return members;
}

Receipt::StoreReceiptData Receipt::StoreReceiptData::Parse(const std::string& receiptString) {
    std::optional<Members> members =
        ReadObject(receiptString, {"store", "transactionId", "payload"});
    if (!members) {
        throw nlohmann::ordered_json::type_error::create(302, "type must be object, but is null",
                                                         nullptr);
    }
    // The indexes follow the order of the names passed above.
    return StoreReceiptData(std::move((*members)[0]), std::move((*members)[1]),
                            std::move((*members)[2]));
}

// storeReceiptData_ must stay declared before transactionId_, which is initialised from it.
Receipt::Receipt(const std::string& receiptString)
    : storeReceiptData_(StoreReceiptData::Parse(receiptString)),
      transactionId_(storeReceiptData_.transactionId()) {}

const std::string& Receipt::RequirePayload() const {
    if (!storeReceiptData_.payload()) {
        throw nlohmann::ordered_json::out_of_range::create(403, "key 'payload' not found", nullptr);
    }
    return *storeReceiptData_.payload();
}

}  // namespace Quillmere
