/*
 * Each call walks the platform list, skips null entries and runs the checks and sends of each
 * platform in a try block of its own, so an exception ends only that platform's turn. Events and
 * properties are checked, logged and sent platform by platform in a single pass. Purchases and
 * tracking states take two passes: the first gathers the receivers, one log line then names them
 * together, and the second makes the calls. Initialisation looks at neither consent nor targets.
 */
#include "src/analytics/AnalyticsHandler.h"

#include <exception>

#include "src/analytics/PurchaseEventData.h"
#include "src/util/DevLog.h"

namespace Quillmere {

namespace {

// Rethrowing is the way to get from an exception_ptr back to a typed exception and its what()
// text. The pointer must not be null, so call this from a catch block with
// std::current_exception().
void LogFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        DevLog::LogError(AnalyticsHandler::LOG_CATEGORY, e.what());
    } catch (...) {
        DevLog::LogError(AnalyticsHandler::LOG_CATEGORY, "Unknown exception");
    }
}

}  // namespace

AnalyticsHandler::AnalyticsHandler(std::shared_ptr<AnalyticsSettings> settings,
                                   PlatformList platforms)
    : settings_(std::move(settings)), platforms_(std::move(platforms)) {}

void AnalyticsHandler::InitializePlatforms() {
    for (const auto& platform : platforms_)
        if (platform) TryInitializePlatform(*platform);
}

void AnalyticsHandler::TryInitializePlatform(IAnalyticsPlatform& platform) {
    try {
        // Logged before the call, so that an error from Initialize follows the name of the
        // platform it belongs to.
        DevLog::Log(LOG_CATEGORY, "Initialize '{0}'", platform.TypeName());
        platform.Initialize();
    } catch (...) {
        LogFailure(std::current_exception());
    }
}

// The sets are compared bit by bit: targets Firebase|DeltaDNA are 5, and 5 & 4 is not zero, so
// DeltaDNA matches. Platform::None matches nothing.
bool AnalyticsHandler::ShouldSendTo(const IAnalyticsPlatform& platform, Platform targets) {
    return platform.HasConsent() && HasAny(targets, platform.GetPlatform());
}

void AnalyticsHandler::SendEvent(const std::string& name, const EventData& data, Platform targets) {
    for (const auto& platform : platforms_) {
        if (!platform) continue;
        try {
            // Inside the try because HasConsent and GetPlatform are the platform's own code and
            // may throw too.
            if (!ShouldSendTo(*platform, targets)) continue;
            // Tested before the call so that neither the message nor the one-element list is built
            // while the log is off.
            if (Settings().LogAnalyticsEvents())
                LogAnalyticsEvent("Sending '" + name + "' event to", {platform.get()});
            platform->SendEvent(name, data);
        } catch (...) {
            DevLog::LogException(LOG_CATEGORY, std::current_exception());
        }
    }
}

void AnalyticsHandler::SetProperty(const std::string& name, const AnalyticsValue& value,
                                   Platform targets) {
    for (const auto& platform : platforms_) {
        if (!platform) continue;
        try {
            if (!ShouldSendTo(*platform, targets)) continue;
            if (Settings().LogAnalyticsEvents())
                LogAnalyticsEvent("Setting '" + name + "' property for", {platform.get()});
            platform->SetProperty(name, value);
        } catch (...) {
            DevLog::LogException(LOG_CATEGORY, std::current_exception());
        }
    }
}

void AnalyticsHandler::SendPurchaseEvent(const PurchaseEventData* purchaseData, Platform targets) {
    if (!purchaseData) {
        DevLog::LogError(LOG_CATEGORY, "Purchase event data is null, won't send event.");
        return;
    }
    if (!purchaseData->isValid()) return;
    // These are borrowed pointers; platforms_ is const and keeps the platforms alive during the
    // call. A platform whose check throws is logged and left out.
    std::vector<IAnalyticsPlatform*> receivers;
    for (const auto& platform : platforms_) {
        if (!platform) continue;
        try {
            if (ShouldSendTo(*platform, targets)) receivers.push_back(platform.get());
        } catch (...) {
            LogFailure(std::current_exception());
        }
    }
    if (Settings().LogAnalyticsEvents()) LogAnalyticsEvent("Sending purchase event to", receivers);
    for (IAnalyticsPlatform* platform : receivers) {
        try {
            platform->SendPurchaseEvent(*purchaseData);
        } catch (...) {
            LogFailure(std::current_exception());
        }
    }
}

void AnalyticsHandler::SetTrackingStates(bool state, Platform targets) {
    std::vector<IAnalyticsPlatform*> receivers;
    for (const auto& platform : platforms_) {
        if (!platform) continue;
        try {
            // Only the bit is tested. With ShouldSendTo here, a platform without consent could
            // never be given it.
            if (HasAny(targets, platform->GetPlatform())) receivers.push_back(platform.get());
        } catch (...) {
            LogFailure(std::current_exception());
        }
    }
    if (Settings().LogAnalyticsEvents()) {
        LogAnalyticsEvent(
            std::string("Setting tracking state to ") + (state ? "True" : "False") + " for: ",
            receivers);
    }
    for (IAnalyticsPlatform* platform : receivers) {
        try {
            platform->SetTrackingState(state);
        } catch (...) {
            LogFailure(std::current_exception());
        }
    }
}

void AnalyticsHandler::LogAnalyticsEvent(
    const std::string& logMessage, const std::vector<IAnalyticsPlatform*>& targetPlatforms) const {
    // Tested again because this method is public and can be called without the check the senders
    // make.
    if (!Settings().LogAnalyticsEvents()) return;
    std::string line = logMessage;
    for (const IAnalyticsPlatform* platform : targetPlatforms) {
        line += ' ';
        line += platform->TypeName();
    }
    DevLog::Log(LOG_CATEGORY, line);
}

}  // namespace Quillmere
