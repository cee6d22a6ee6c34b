// Store receipts as the stores write them: member names in any letter case, payloads nested as
// JSON text, and the reader's own errors for text that is not a receipt.

#include "src/analytics/Receipt.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "src/analytics/GooglePlayReceipt.h"
#include "src/analytics/IOSAppStoreReceipt.h"

namespace Quillmere {
namespace {

// The third text also has a member the reader does not know, which must be ignored.
TEST(Receipt, MatchesMemberNamesWithoutRegardToLetterCase) {
    const std::string texts[] = {
        R"({"store":"GooglePlay","transactionId":"GPA.1","payload":"p"})",
        R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"p"})",
        R"({"STORE":"GooglePlay","TRANSACTIONID":"GPA.1","PAYLOAD":"p","extra":[1,2]})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const Receipt::StoreReceiptData data = Receipt::StoreReceiptData::Parse(text);
        EXPECT_EQ(data.store(), "GooglePlay");
        EXPECT_EQ(data.transactionId(), "GPA.1");
        EXPECT_EQ(data.payload(), "p");
        // The payload "p" is not JSON, so this also shows that the base receipt leaves the payload
        // unparsed.
        EXPECT_EQ(Receipt(text).transactionId(), "GPA.1");
    }
}

// A null member and a missing one read the same. The last receipt has no payload either, which the
// base type accepts although the store-specific types throw.
TEST(Receipt, NullOrMissingMembersAreAbsent) {
    const Receipt::StoreReceiptData data =
        Receipt::StoreReceiptData::Parse(R"({"Store":null,"Payload":"p"})");
    EXPECT_EQ(data.store(), std::nullopt);
    EXPECT_EQ(data.transactionId(), std::nullopt);
    EXPECT_EQ(Receipt(R"({"Store":"AppleAppStore"})").transactionId(), std::nullopt);
}

TEST(GooglePlayReceipt, ReadsPurchaseDataAndSignatureFromTheNestedPayload) {
    const std::string purchaseData = R"({"orderId":"GPA.1","purchaseToken":"tok"})";
    // The names inside the payload are matched without regard to case as well: "JSON" and
    // "Signature" here.
    const nlohmann::json payload = {{"JSON", purchaseData}, {"Signature", "c2ln"}};
    const nlohmann::json outer = {
        {"Store", "GooglePlay"}, {"TransactionID", "GPA.1"}, {"Payload", payload.dump()}};
    const GooglePlayReceipt receipt(outer.dump());
    EXPECT_EQ(receipt.transactionId(), "GPA.1");
    ASSERT_NE(receipt.googlePlayReceipt(), nullptr);
    EXPECT_EQ(receipt.googlePlayReceipt()->purchaseData(), purchaseData);
    EXPECT_EQ(receipt.googlePlayReceipt()->dataSignature(), "c2ln");

    // The payload is present and parses to JSON null, so there is no nested receipt and no error.
    const GooglePlayReceipt nullPayload(R"({"TransactionID":"GPA.1","Payload":"null"})");
    EXPECT_EQ(nullPayload.googlePlayReceipt(), nullptr);
}

// This payload is not JSON, so it must be passed on as it stands; parsing it as the Google Play
// receipt does would throw.
TEST(IOSAppStoreReceipt, KeepsThePayloadWhole) {
    const IOSAppStoreReceipt receipt(
        R"({"Store":"AppleAppStore","TransactionID":"1000000123","Payload":"MIIT0gYJKoZIhvcNAQcC"})");
    EXPECT_EQ(receipt.transactionId(), "1000000123");
    EXPECT_EQ(receipt.iOSAppStoreReceipt(), "MIIT0gYJKoZIhvcNAQcC");
}

// The error type tells the cause: text that is not JSON, even empty text, is a parse error, and
// JSON of the wrong shape, such as 42 or a numeric id, is a type error.
TEST(Receipt, TextThatIsNoReceiptThrowsTheReadersError) {
    EXPECT_THROW(Receipt("not a receipt"), nlohmann::json::parse_error);
    EXPECT_THROW(Receipt(""), nlohmann::json::parse_error);
    EXPECT_THROW(Receipt("42"), nlohmann::json::type_error);
    EXPECT_THROW(Receipt(R"({"TransactionID":7})"), nlohmann::json::type_error);
    EXPECT_THROW(GooglePlayReceipt(R"({"TransactionID":"1","Payload":"{"})"),
                 nlohmann::json::parse_error);
    EXPECT_THROW(GooglePlayReceipt(R"({"TransactionID":"1","Payload":"[]"})"),
                 nlohmann::json::type_error);
    // A store-specific receipt needs its payload: missing or null, it is reported as out of range.
    EXPECT_THROW(GooglePlayReceipt(R"({"TransactionID":"1"})"), nlohmann::json::out_of_range);
    EXPECT_THROW(IOSAppStoreReceipt(R"({"TransactionID":"1","Payload":null})"),
                 nlohmann::json::out_of_range);
}

}  // namespace
}  // namespace Quillmere
