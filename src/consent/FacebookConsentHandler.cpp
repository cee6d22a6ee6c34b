#include "src/consent/FacebookConsentHandler.h"

#include <string>

#include "src/consent/social/SocialClient.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"

namespace Quillmere {
namespace {

constexpr const char* LOG_CATEGORY = "Facebook";

// The owning handle of Core's consent service, so that the handler notices when Core's registry
// is gone.
std::shared_ptr<UserConsentService> LookUpConsentService() {
    UserConsentService* found = Core::GetService<UserConsentService>();
    if (!found) return nullptr;
    for (const auto& service : Core::Instance()->services()->services()) {
        // Compared as the interface pointer that the registry holds. The returned pointer shares
        // the registry's ownership but points to the concrete service.
        if (service.get() == static_cast<IQuillService*>(found))
            return std::shared_ptr<UserConsentService>(service, found);
    }
    return nullptr;
}

}  // namespace

FacebookConsentHandler::FacebookConsentHandler(social::SocialClient& client) : client_(client) {}

FacebookConsentHandler::FacebookConsentHandler()
    : FacebookConsentHandler(social::SocialClient::Instance()) {}

FacebookConsentHandler::~FacebookConsentHandler() {
    Dispose();
}

void FacebookConsentHandler::Initialize() {
    const std::shared_ptr<UserConsentService> service = LookUpConsentService();
    consentService_ = service;
    if (!service) return;
    if (service->IsInitialized()) UpdateAutoLogEvents();
    // A repeated Initialize keeps the listener it has, so a change is not handled twice.
    if (consentChangedListener_ == 0) {
        consentChangedListener_ = service->AddConsentChangedListener(
            [this](UserConsentService::ConsentTypes type) { OnConsentChanged(type); });
    }
    ConsentBasedActivation();
}

void FacebookConsentHandler::Dispose() {
    // Zero means no listener, which makes a second Dispose, such as the destructor's, do nothing.
    if (consentChangedListener_ == 0) return;
    if (const auto service = consentService_.lock())
        service->RemoveConsentChangedListener(consentChangedListener_);
    consentChangedListener_ = 0;
}

void FacebookConsentHandler::UpdateAutoLogEvents() {
    const auto service = consentService_.lock();
    if (!service) return;
    // Any status other than Accepted, an unanswered one included, turns logging off.
    const bool enabled = service->GdprAccepted() == UserConsentService::ConsentStatus::Accepted;
    DevLog::Log(LOG_CATEGORY,
                std::string("Enabling AutoLogAppEvents: ") + (enabled ? "True" : "False"));
    client_.SetAutoLogAppEventsEnabled(enabled);
}

void FacebookConsentHandler::OnConsentChanged(UserConsentService::ConsentTypes consentType) {
    DevLog::Log(LOG_CATEGORY, "Consent Changed: " + FormatEnumName(consentType));
    UpdateAutoLogEvents();
}

void FacebookConsentHandler::ConsentBasedActivation() {
    const auto service = consentService_.lock();
    if (!service) return;
    if (service->GdprAccepted() == UserConsentService::ConsentStatus::Accepted) {
        client_.ActivateApp();
        return;
    }
    // The one-shot outlives this handler (Dispose leaves it), so it holds only what it uses:
    // the client, the service it listens to, and its own id.
    UserConsentService* raw = service.get();
    social::SocialClient* client = &client_;
    // The id is known only after the listener has been added, so the closure shares a cell that is
    // filled in afterwards. The service is captured raw because a shared pointer inside its own
    // listener would keep it alive in a cycle.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = raw->AddConsentChangedListener([raw, client, id](UserConsentService::ConsentTypes) {
        // Other changes leave the listener in place until the GDPR status is Accepted.
        if (raw->GdprAccepted() != UserConsentService::ConsentStatus::Accepted) return;
        client->ActivateApp();
        // Comes last, since removal may destroy this closure and what it captured.
        raw->RemoveConsentChangedListener(*id);
    });
}

}  // namespace Quillmere
