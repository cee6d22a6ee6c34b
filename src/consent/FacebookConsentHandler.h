#pragma once
// Switches the social network client's automatic app-event logging with the GDPR consent, and
// activates the app once the GDPR consent is accepted (at once, or at the change that accepts
// it).

#include <cstdint>
#include <memory>

#include "src/consent/UserConsentService.h"

namespace Quillmere {

namespace social {
class SocialClient;
}

class FacebookConsentHandler {
public:
    explicit FacebookConsentHandler(social::SocialClient& client);
    FacebookConsentHandler();
    ~FacebookConsentHandler();
    FacebookConsentHandler(const FacebookConsentHandler&) = delete;
    FacebookConsentHandler& operator=(const FacebookConsentHandler&) = delete;

    // Looks the consent service up through Core; without one (the lookup logs why) nothing is
    // switched or activated.
    void Initialize();
    // Stops following consent changes. A pending activation stays subscribed: it still fires
    // when the GDPR consent is accepted later.
    void Dispose();

    // Null before Initialize, or when Core has no consent service.
    UserConsentService* consentService() const { return consentService_.lock().get(); }

private:
    void UpdateAutoLogEvents();
    void OnConsentChanged(UserConsentService::ConsentTypes consentType);
    void ConsentBasedActivation();

    social::SocialClient& client_;
    // Core owns the service; the handler may outlive Core's registry at shutdown.
    std::weak_ptr<UserConsentService> consentService_;
    std::uint64_t consentChangedListener_ = 0;
};

}  // namespace Quillmere
