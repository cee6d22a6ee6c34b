/*
 * Passes game events and purchases to the shared analytics client while the player consents. Two
 * flags steer it: hasConsent_ follows SetTrackingState, and isInitialized_ is set once settings
 * have been applied. Either may come first, and the client starts when both hold. Sending methods
 * check both through CanContinue before they touch the client. Withdrawing consent runs a fixed
 * sequence on the client that ends with it stopped.
 */
#include "src/analytics/deltadna/DeltaDnaAnalyticsPlatform.h"

#include <cmath>
#include <stdexcept>

#include "src/analytics/GooglePlayReceipt.h"
#include "src/analytics/IOSAppStoreReceipt.h"
#include "src/analytics/PurchaseEventData.h"
#include "src/analytics/deltadna/client/Client.h"
#include "src/util/DevLog.h"
#include "src/numbers/Decimal.h"
#include "src/util/CultureInfo.h"
#include "src/util/NumberFormatter.h"
#include "src/util/StringCaseUtility.h"

namespace Quillmere {

namespace {

// A double as a decimal of its 15 significant digits, the precision a double reliably holds, so
// that 0.99 is 0.99 and not 0.98999999999999999111.
Decimal ToDecimal(double value) {
    // NaN and the infinities have no digits for the parsing below to work on.
    if (!std::isfinite(value))
        throw std::overflow_error("Value was either too large or too small for a Decimal.");
    // E14 gives one digit before the point and fourteen after it. For 0.99 the part before the E
    // is 9.90000000000000 and the exponent is -1, so 9.9 is scaled by ten to the power -1, giving
    // 0.99. The invariant culture keeps the decimal point a dot whatever the player's locale.
    const std::string text = ToString(value, "E14", CultureInfo::InvariantCulture());
    const std::size_t e = text.find('E');
    return Decimal::Parse(std::string_view(text).substr(0, e))
        .ScaledByPowerOfTen(std::stoi(text.substr(e + 1)));
}

// dynamic_cast of a null pointer gives null, so a purchase without a receipt falls through to
// INVALID, as does a receipt of neither store.
std::string PurchaseServer(const Receipt* receipt) {
    if (dynamic_cast<const GooglePlayReceipt*>(receipt)) return "GOOGLE";
    if (dynamic_cast<const IOSAppStoreReceipt*>(receipt)) return "APPLE";
    return "INVALID";
}

std::string PurchaseReceipt(const Receipt* receipt) {
    if (const auto* googlePlay = dynamic_cast<const GooglePlayReceipt*>(receipt)) {
        const GooglePlayReceipt::GooglePlayReceiptData* data = googlePlay->googlePlayReceipt();
        // A Google Play receipt without purchase data goes on past the next cast, which it fails,
        // and ends as INVALID.
        if (data && data->purchaseData()) return *data->purchaseData();
    }
    if (const auto* appStore = dynamic_cast<const IOSAppStoreReceipt*>(receipt))
        return appStore->iOSAppStoreReceipt();
    return "INVALID";
}

}  // namespace

DeltaDnaAnalyticsPlatform::DeltaDnaAnalyticsPlatform(
    std::shared_ptr<const DeltaDnaSettings> settings)
    : settings_(std::move(settings)) {}

void DeltaDnaAnalyticsPlatform::Initialize() {
    if (isInitialized_) {
        DevLog::LogWarning(LOG_CATEGORY,
                           "DeltaDNA Analytics Platform has already been initialized");
        return;
    }
    // isInitialized_ stays false here, so a later call tries again.
    if (!settings_) {
        DevLog::LogError(LOG_CATEGORY, "No settings available");
        return;
    }
    ddna::Client& client = ddna::Client::Instance();
    client.SetLoggingLevel(settings_->ReleaseLogLevel());
    // Without consent the platform still counts as initialized but the client stays stopped;
    // SetTrackingState(true) starts it later.
    if (hasConsent_ && !client.HasStarted()) client.StartSDK();
    isInitialized_ = true;
}

// Consent is tested first, so events dropped for lack of it leave no warning in the log.
bool DeltaDnaAnalyticsPlatform::CanContinue() const {
    if (!hasConsent_) return false;
    if (!isInitialized_) {
        DevLog::LogWarning(LOG_CATEGORY, "Unable to send event, SDK has not been initialized");
        return false;
    }
    return true;
}

void DeltaDnaAnalyticsPlatform::SendEvent(const std::string& name, const EventData& data) {
    if (!CanContinue()) return;
    ddna::GameEvent gameEvent(FormatEventName(name));
    for (const auto& [key, value] : data)
        gameEvent.AddParam(FormatEventProperty(key), value);
    ddna::Client::Instance().RecordEvent(gameEvent);
}

void DeltaDnaAnalyticsPlatform::SetProperty(const std::string&, const AnalyticsValue&) {}

void DeltaDnaAnalyticsPlatform::SendPurchaseEvent(const PurchaseEventData& purchaseData) {
    if (!CanContinue()) return;
    const std::string currencyCode = purchaseData.currencyCode().value_or("");
    ddna::Product spent;
    // The client takes whole smallest units: 0.99 USD becomes 99. ToDecimal throws for a price it
    // cannot hold, and as this comes before RecordEvent nothing is recorded then.
    spent.SetRealCurrency(
        currencyCode, ddna::Client::ConvertCurrency(currencyCode, ToDecimal(purchaseData.price())));
    ddna::Transaction transaction(purchaseData.productId().value_or(""), "PURCHASE",
                                  ddna::Product(), std::move(spent));
    const Receipt* receipt = purchaseData.receipt();
    // Only a record that failed validation lacks these; it is sent without an id then.
    if (receipt && receipt->transactionId())
        transaction.SetTransactionId(*receipt->transactionId());
    transaction.SetServer(PurchaseServer(receipt));
    transaction.SetReceipt(PurchaseReceipt(receipt));
    ddna::Client::Instance().RecordEvent(transaction);
}

void DeltaDnaAnalyticsPlatform::SetTrackingState(bool state) {
    // Set before Initialize is called below, since Initialize starts the client only if it sees
    // consent.
    hasConsent_ = state;
    ddna::Client& client = ddna::Client::Instance();
    if (state) {
        if (!isInitialized_)
            Initialize();
        else if (!client.HasStarted())
            client.StartSDK();
        return;
    }
    // Stopping first gives events recorded under consent their last upload attempt before the
    // queue is cleared. The client is started again only if it had been running; otherwise
    // StopTrackingMe starts a worker for its own request. The steps run even when the platform was
    // never initialized, and isInitialized_ is kept so that renewed consent just restarts the
    // client.
    const bool wasStarted = client.HasStarted();
    if (wasStarted) client.StopSDK();
    client.ClearPersistentData();
    if (wasStarted) client.StartSDK();
    client.StopTrackingMe();
}

std::string DeltaDnaAnalyticsPlatform::FormatEventName(const std::string& input) const {
    return StringCaseUtility::FirstCharToLower(input);
}

std::string DeltaDnaAnalyticsPlatform::FormatEventProperty(const std::string& input) const {
    return StringCaseUtility::FirstCharToLower(input);
}

std::string DeltaDnaAnalyticsPlatform::FormatPropertyName(const std::string& input) const {
    return StringCaseUtility::FirstCharToLower(input);
}

}  // namespace Quillmere
