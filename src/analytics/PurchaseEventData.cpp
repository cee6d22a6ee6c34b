/*
 * The constructor stores the purchase, parses the receipt text and validates once, keeping the
 * result in isValid_, the flag AnalyticsHandler consults before sending. Product fields are
 * checked before the receipt, and the first check that fails logs its reason and ends the
 * validation. Text checks work on decoded Unicode through ICU, and the currency code is matched
 * with PCRE2. Bad field values only make the record invalid, whereas receipt text that cannot be
 * parsed throws out of the constructor.
 */
#include "src/analytics/PurchaseEventData.h"

#include <pcre2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "src/analytics/GooglePlayReceipt.h"
#include "src/analytics/IOSAppStoreReceipt.h"
#include "src/util/DevLog.h"
#include "src/util/CultureInfo.h"
#include "src/util/NumberFormatter.h"

namespace Quillmere {

namespace {

// Counted in UTF-16 units and inclusive: 100 passes, 101 fails. The "length <= 100" texts in the
// log messages repeat the number and must change with it.
constexpr std::int32_t kMaxLength = 100;

// `got` is optional so that an absent value is logged as 'null' and can be told from an empty one,
// which leaves nothing after "got: ".
void LogFailedPurchaseDataValidation(std::string_view reason, std::string_view expected,
                                     const std::optional<std::string>& got) {
    std::string line = "Purchase event data not valid: ";
    line.append(reason).append(" (expected: ").append(expected).append(", got: ");
    line.append(got ? *got : "'null'").append(")");
    DevLog::LogError(PurchaseEventData::LOG_CATEGORY, line);
}

// Steps by code point, so a surrogate pair is tested as one character. An empty string never
// enters the loop and counts as blank.
bool IsNullOrWhiteSpace(const std::optional<std::string>& s) {
    if (!s) return true;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(*s);
    for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
        if (!u_isUWhiteSpace(text.char32At(i))) return false;
    return true;
}

// True when the check passed.
bool CatchAndLogNullOrWhiteSpace(const std::optional<std::string>& check, std::string_view reason) {
    if (!IsNullOrWhiteSpace(check)) return true;
    LogFailedPurchaseDataValidation(reason, PurchaseEventData::NOT_NULL_OR_WHITESPACE, check);
    return false;
}

// Neither bytes nor characters: "é" is two bytes in UTF-8 but counts 1, and an emoji outside the
// basic plane counts 2.
std::int32_t Utf16Length(const std::string& s) {
    return icu::UnicodeString::fromUTF8(s).length();
}

// "$" also matches before one final line feed, as in every Perl-style engine.
bool IsCurrencyCode(const std::string& code) {
    struct Pattern {
        pcre2_code* code;
        Pattern() {
            int error = 0;
            PCRE2_SIZE offset = 0;
            code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>("^[A-Z]{3}$"), PCRE2_ZERO_TERMINATED,
                                 0, &error, &offset, nullptr);
            if (!code) throw std::logic_error("currency code pattern does not compile");
        }
        ~Pattern() { pcre2_code_free(code); }
    };
    // Compiled at the first call and shared by later ones. If the constructor throws, the static
    // stays uninitialised and the next call tries again.
    static const Pattern pattern;
    // Match data is written during matching, so each call makes its own and frees it before
    // returning; only the compiled pattern is shared.
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(pattern.code, nullptr);
    if (!match) throw std::bad_alloc();
    const int rc = pcre2_match(pattern.code, reinterpret_cast<PCRE2_SPTR>(code.data()), code.size(),
                               0, 0, match, nullptr);
    pcre2_match_data_free(match);
    // A match returns the number of captured pairs, here 1 for "EUR"; no match, as for "eur", and
    // matching errors are negative.
    return rc >= 0;
}

}  // namespace

PurchaseEventData::PurchaseEventData(double price, std::optional<std::string> productId,
                                     std::int32_t quantity, std::optional<std::string> revenueType,
                                     std::optional<std::string> currencyCode,
                                     std::optional<std::string> receiptString, EventData extraInfo)
    : price_(price),
      productId_(std::move(productId)),
      quantity_(quantity),
      revenueType_(std::move(revenueType)),
      currencyCode_(std::move(currencyCode)),
      additionalInfo_(std::move(extraInfo)) {
    // Null and empty text both leave receipt_ null, which ValidateReceipt then rejects. Parsing
    // comes before validation, so malformed text throws even when the price is already invalid.
    if (receiptString && !receiptString->empty())
        receipt_ = std::make_shared<GooglePlayReceipt>(*receiptString);
    // Must come after the fields and receipt_ are set, since both methods read them. A failed
    // product check skips the receipt check, so one purchase logs at most one reason.
    isValid_ = ValidateProduct() && ValidateReceipt();
}

bool PurchaseEventData::ValidateProduct() const {
    // Zero is accepted, so free items pass; quantity below must be at least 1.
    if (price_ < 0) {
        // The invariant culture keeps the logged number in the same format whatever the player's
        // locale.
        LogFailedPurchaseDataValidation("Invalid price", ">= 0",
                                        ToString(price_, {}, CultureInfo::InvariantCulture()));
        return false;
    }

    if (!CatchAndLogNullOrWhiteSpace(productId_, "Invalid product ID")) return false;
    // Dereferencing is allowed here only because the blank check above has already returned for an
    // absent value; keep that order, here and for the revenue type and currency code.
    if (const std::int32_t length = Utf16Length(*productId_); length > kMaxLength) {
        LogFailedPurchaseDataValidation("Invalid product ID", "length <= 100",
                                        std::to_string(length));
        return false;
    }

    if (quantity_ <= 0) {
        LogFailedPurchaseDataValidation("Invalid quantity", "> 0", std::to_string(quantity_));
        return false;
    }

    if (!CatchAndLogNullOrWhiteSpace(revenueType_, "Invalid revenue type")) return false;
    if (const std::int32_t length = Utf16Length(*revenueType_); length > kMaxLength) {
        LogFailedPurchaseDataValidation("Invalid revenue type", "length <= 100",
                                        std::to_string(length));
        return false;
    }

    if (!CatchAndLogNullOrWhiteSpace(currencyCode_, "Invalid currency code")) return false;
    if (!IsCurrencyCode(*currencyCode_)) {
        LogFailedPurchaseDataValidation("Invalid currency code",
                                        "Three uppercase letters (e.g. \"EUR\")", currencyCode_);
        return false;
    }
    return true;
}

bool PurchaseEventData::ValidateReceipt() const {
    if (!receipt_) {
        LogFailedPurchaseDataValidation("Invalid receipt", "Not null", "null");
        return false;
    }
    // The transaction ID belongs to the common Receipt base, so it is checked before the
    // store-specific parts.
    if (!CatchAndLogNullOrWhiteSpace(receipt_->transactionId(), "Invalid transaction ID"))
        return false;

    if (const auto* appStore = dynamic_cast<const IOSAppStoreReceipt*>(receipt_.get()))
        return CatchAndLogNullOrWhiteSpace(appStore->iOSAppStoreReceipt(),
                                           "Invalid iOS App Store Receipt");

    if (const auto* googlePlay = dynamic_cast<const GooglePlayReceipt*>(receipt_.get())) {
        const GooglePlayReceipt::GooglePlayReceiptData* data = googlePlay->googlePlayReceipt();
        // Happens when the payload parsed as JSON null: the receipt object exists but holds no
        // store data.
        if (!data) {
            LogFailedPurchaseDataValidation("Invalid Google Play Receipt", "Receipt Data", "null");
            return false;
        }
        // Both the purchase data and its signature must be non-blank. They share one reason text,
        // and the signature is not looked at once the purchase data has failed.
        return CatchAndLogNullOrWhiteSpace(data->purchaseData(), "Invalid Google Play Receipt") &&
               CatchAndLogNullOrWhiteSpace(data->dataSignature(), "Invalid Google Play Receipt");
    }
    return false;
}

}  // namespace Quillmere
