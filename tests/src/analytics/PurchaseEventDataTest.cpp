// Purchase records check themselves once, when made: each case changes one field of an otherwise
// valid purchase and expects either no error or exactly the one line of the first failed check.

#include "src/analytics/PurchaseEventData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "src/analytics/GooglePlayReceipt.h"
#include "src/analytics/OfferEventData.h"
#include "src/util/DevLog.h"

namespace Quillmere {
namespace {

using ::testing::ElementsAre;
using Text = std::optional<std::string>;

// The payload goes in as text, so the result is JSON within a JSON string and the reader has to
// parse twice. A null payload therefore becomes the four-letter text "null", not a JSON null.
std::string GooglePlayReceiptText(Text transactionId, const nlohmann::json& payload) {
    nlohmann::json receipt = {{"Store", "GooglePlay"}, {"Payload", payload.dump()}};
    // Both branches must have the type json; the default-made one is null. An absent ID is thus
    // written as a null member rather than left out.
    receipt["TransactionID"] = transactionId ? nlohmann::json(*transactionId) : nlohmann::json();
    return receipt.dump();
}

// These constants are built in the order they are written, and the later ones copy the earlier:
// the receipt uses this text, and kCases uses the receipt, k100 and k101. Moving one below its
// user would make it read a string not yet built.
const std::string kPurchaseData = R"({"orderId":"GPA.1234","productId":"gem_pack"})";
const std::string kCompleteReceipt =
    GooglePlayReceiptText("GPA.1234", {{"json", kPurchaseData}, {"signature", "c2lnbmVk"}});

// The defaults form a valid purchase, so a case that changes one field can fail for that field
// alone. A new default must keep all checks passing.
struct Fields {
    double price = 1.99;
    Text productId = "gem_pack";
    std::int32_t quantity = 1;
    Text revenueType = "IAP";
    Text currencyCode = "EUR";
    Text receipt = kCompleteReceipt;
};

// Passes the fields on in the constructor's order. The checks run during construction, so any log
// capture must exist before this call, and unreadable receipt text throws from here.
PurchaseEventData Make(const Fields& f, EventData extra = {}) {
    return PurchaseEventData(f.price, f.productId, f.quantity, f.revenueType, f.currencyCode,
                             f.receipt, std::move(extra));
}

std::string FailureLine(const std::string& detail) {
    return "[" + DevLog::Tag() + "][Analytics]: Purchase event data not valid: " + detail;
}

// The failure text is the detail alone; FailureLine puts the tag and the fixed wording in front of
// it when the test compares.
struct Case {
    const char* what;
    Fields fields;
    const char* failure;  // null: the record is valid
};

// Takes any callable that accepts a Fields&. Each call starts from fresh defaults, so no change
// carries over from one case to another.
Fields With(auto change) {
    Fields f;
    change(f);
    return f;
}

// The two lengths on either side of the limit: 100 is accepted and 101 refused.
const std::string k100(100, 'p');
const std::string k101(101, 'p');

// The std::string fill constructor repeats a single byte, which cannot build a run of characters
// that take two or four bytes each.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Some results are easy to get wrong when changing the checks. A NaN price passes. One line feed
// after the currency code passes, but two, or one in front, do not. An empty receipt is reported
// as null, just like an absent one. 51 characters beyond the BMP count as 102 units.
const Case kCases[] = {
    {"complete", Fields{}, nullptr},
    {"price -0.99", With([](Fields& f) { f.price = -0.99; }),
     "Invalid price (expected: >= 0, got: -0.99)"},
    {"price NaN", With([](Fields& f) { f.price = std::nan(""); }), nullptr},
    {"absent product id", With([](Fields& f) { f.productId.reset(); }),
     "Invalid product ID (expected: Not null or whitespace, got: 'null')"},
    {"empty product id", With([](Fields& f) { f.productId = ""; }),
     "Invalid product ID (expected: Not null or whitespace, got: )"},
    {"white-space product id", With([](Fields& f) { f.productId = " \t\u00A0\u3000"; }),
     "Invalid product ID (expected: Not null or whitespace, got:  \t\u00A0\u3000)"},
    {"product id of 100", With([](Fields& f) { f.productId = k100; }), nullptr},
    {"product id of 101", With([](Fields& f) { f.productId = k101; }),
     "Invalid product ID (expected: length <= 100, got: 101)"},
    // Lengths count UTF-16 code units, not bytes: two bytes each here, one unit each...
    {"100 two-byte characters", With([](Fields& f) { f.productId = Repeat("\u00E9", 100); }),
     nullptr},
    // ...and four bytes but two units each here.
    {"51 characters beyond the BMP",
     With([](Fields& f) { f.productId = Repeat("\U0001F48E", 51); }),
     "Invalid product ID (expected: length <= 100, got: 102)"},
    {"quantity 0", With([](Fields& f) { f.quantity = 0; }),
     "Invalid quantity (expected: > 0, got: 0)"},
    {"quantity -3", With([](Fields& f) { f.quantity = -3; }),
     "Invalid quantity (expected: > 0, got: -3)"},
    {"absent revenue type", With([](Fields& f) { f.revenueType.reset(); }),
     "Invalid revenue type (expected: Not null or whitespace, got: 'null')"},
    {"revenue type of 101", With([](Fields& f) { f.revenueType = k101; }),
     "Invalid revenue type (expected: length <= 100, got: 101)"},
    {"absent currency", With([](Fields& f) { f.currencyCode.reset(); }),
     "Invalid currency code (expected: Not null or whitespace, got: 'null')"},
    {"currency eur", With([](Fields& f) { f.currencyCode = "eur"; }),
     "Invalid currency code (expected: Three uppercase letters (e.g. \"EUR\"), got: eur)"},
    {"currency EURO", With([](Fields& f) { f.currencyCode = "EURO"; }),
     "Invalid currency code (expected: Three uppercase letters (e.g. \"EUR\"), got: EURO)"},
    {"currency EUR and a line feed", With([](Fields& f) { f.currencyCode = "EUR\n"; }), nullptr},
    {"currency EUR and two line feeds", With([](Fields& f) { f.currencyCode = "EUR\n\n"; }),
     "Invalid currency code (expected: Three uppercase letters (e.g. \"EUR\"), got: EUR\n\n)"},
    {"currency with a leading line feed", With([](Fields& f) { f.currencyCode = "\nEUR"; }),
     "Invalid currency code (expected: Three uppercase letters (e.g. \"EUR\"), got: \nEUR)"},
    {"no receipt", With([](Fields& f) { f.receipt.reset(); }),
     "Invalid receipt (expected: Not null, got: null)"},
    {"empty receipt", With([](Fields& f) { f.receipt = ""; }),
     "Invalid receipt (expected: Not null, got: null)"},
    {"empty transaction id", With([](Fields& f) {
         f.receipt = GooglePlayReceiptText("", {{"json", kPurchaseData}, {"signature", "s"}});
     }),
     "Invalid transaction ID (expected: Not null or whitespace, got: )"},
    {"null transaction id", With([](Fields& f) {
         // The empty braces make an absent ID, which the message shows as 'null' in quotes. The
         // empty ID in the case above shows as nothing at all.
         f.receipt = GooglePlayReceiptText({}, {{"json", kPurchaseData}, {"signature", "s"}});
     }),
     "Invalid transaction ID (expected: Not null or whitespace, got: 'null')"},
    {"null payload data",
     With([](Fields& f) { f.receipt = GooglePlayReceiptText("GPA.1", nullptr); }),
     "Invalid Google Play Receipt (expected: Receipt Data, got: null)"},
    {"blank purchase data", With([](Fields& f) {
         // The single space is printed as it is, which is why the expected message has two spaces
         // after "got:".
         f.receipt = GooglePlayReceiptText("GPA.1", {{"json", " "}, {"signature", "s"}});
     }),
     "Invalid Google Play Receipt (expected: Not null or whitespace, got:  )"},
    {"no signature", With([](Fields& f) {
         f.receipt = GooglePlayReceiptText("GPA.1", {{"json", kPurchaseData}});
     }),
     "Invalid Google Play Receipt (expected: Not null or whitespace, got: 'null')"},
    {"price 0 with a complete receipt", With([](Fields& f) { f.price = 0.0; }), nullptr},
    {"only the first failure", With([](Fields& f) {
         // Three fields are wrong at once, but just the price is reported: checking stops at the
         // first failure, and price comes before quantity and receipt.
         f.price = -1;
         f.quantity = 0;
         f.receipt.reset();
     }),
     "Invalid price (expected: >= 0, got: -1)"},
};

TEST(PurchaseEventData, EachFailedCheckWritesOneLineAndMakesTheRecordInvalid) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, made before the record, holds the lines of that case alone.
        engine::LogCapture log;
        const PurchaseEventData data = Make(c.fields);
        EXPECT_EQ(data.isValid(), c.failure == nullptr);
        if (c.failure) {
            // An ASSERT, because the lines below index the first entry. It leaves the whole test,
            // so later cases do not run after it fails.
            ASSERT_EQ(log.entries().size(), 1u);
            EXPECT_EQ(log.entries()[0].type, engine::LogType::Error);
            EXPECT_EQ(log.entries()[0].message, FailureLine(c.failure));
        } else {
            EXPECT_THAT(log.messages(), ElementsAre());
        }
    }
}

TEST(PurchaseEventData, KeepsTheFieldsAndTheParsedGooglePlayReceipt) {
    engine::LogCapture log;
    // Holds a string and a number, so the comparison below shows that values of different types
    // come through unchanged.
    const EventData extra{{"Source", std::string("shop")}, {"Tier", 2}};
    const PurchaseEventData data = Make(Fields{}, extra);
    ASSERT_TRUE(data.isValid());
    EXPECT_EQ(data.price(), 1.99);
    EXPECT_EQ(data.productId(), "gem_pack");
    EXPECT_EQ(data.quantity(), 1);
    EXPECT_EQ(data.revenueType(), "IAP");
    EXPECT_EQ(data.currencyCode(), "EUR");
    EXPECT_EQ(data.additionalInfo(), extra);
    // The record hands out its receipt through a more general type. The cast gives null for any
    // other kind of receipt, so it is asserted before use.
    const auto* receipt = dynamic_cast<const GooglePlayReceipt*>(data.receipt());
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->transactionId(), "GPA.1234");
    ASSERT_NE(receipt->googlePlayReceipt(), nullptr);
    // The purchase data was escaped twice on its way into the receipt, once in the payload and
    // once in the outer text. It must come back character for character, since a signature over it
    // would not match altered text.
    EXPECT_EQ(receipt->googlePlayReceipt()->purchaseData(), kPurchaseData);
    EXPECT_EQ(receipt->googlePlayReceipt()->dataSignature(), "c2lnbmVk");
}

TEST(PurchaseEventData, ReceiptTextThatCannotBeReadThrowsOutOfTheConstructor) {
    // Unlike the cases above, these do not give an invalid record with a log line. They break at
    // different depths: the outer text, its type, a missing or null payload, the payload's own
    // text, and a member of the wrong type.
    const std::pair<const char*, std::string> cases[] = {
        {"receipt not JSON", "receipt-0001"},
        {"payload not JSON", R"({"Store":"GooglePlay","TransactionID":"1","Payload":"{json:"})"},
        {"no payload", R"({"Store":"GooglePlay","TransactionID":"1"})"},
        {"null payload", R"({"Store":"GooglePlay","TransactionID":"1","Payload":null})"},
        {"receipt not an object", R"(["GooglePlay","1"])"},
        {"receipt null", "null"},
        {"member not text", R"({"Store":"GooglePlay","TransactionID":{"id":1},"Payload":"{}"})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        Fields fields;
        fields.receipt = text;
        // The common base class covers both parse errors and wrong types. The exception leaves the
        // constructor, so no record exists afterwards.
        EXPECT_THROW(Make(fields), nlohmann::json::exception);
    }
}

TEST(OfferEventData, KeepsWholeMinutesRemainingTruncatedTowardZero) {
    // Truncation differs from rounding down below zero: -90 s is -1.5 minutes and gives -1, not
    // -2. One day is 1440 minutes. The longest and shortest spans exceed 32 bits in minutes and
    // must stop at the limits instead of wrapping round.
    const std::pair<TimeSpan, std::int32_t> cases[] = {
        {TimeSpan::FromSeconds(90), 1},
        {TimeSpan::FromMilliseconds(59'999), 0},
        {TimeSpan::FromSeconds(-90), -1},
        {TimeSpan(2, 0, 0), 120},
        {TimeSpan(1, 0, 0, 0, 0), 1440},
        {TimeSpan::MaxValue, std::numeric_limits<std::int32_t>::max()},
        {TimeSpan::MinValue, std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [span, minutes] : cases) {
        const OfferEventData offer("gold", 3, span);
        EXPECT_EQ(offer.minutesRemaining(), minutes) << span.Ticks();
        EXPECT_EQ(offer.tier(), "gold");
        EXPECT_EQ(offer.tierStep(), 3);
    }
}

}  // namespace
}  // namespace Quillmere
