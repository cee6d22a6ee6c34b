#pragma once
// The social network adapter: a creator that is its own service. Its initialisation starts the
// client; once the client reports back, a consent handler ties the client's event logging and
// app activation to the GDPR consent.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "src/core/IQuillService.h"
#include "src/core/ServiceCreator.h"

namespace Quillmere {

namespace social {
class SocialClient;
}

class FacebookConsentHandler;

class FacebookService : public ServiceCreator, public IQuillService {
public:
    static constexpr const char* LOG_CATEGORY = "Facebook";

    explicit FacebookService(social::SocialClient& client);
    FacebookService();
    // Disposes the consent handler.
    ~FacebookService() override;
    FacebookService(const FacebookService&) = delete;
    FacebookService& operator=(const FacebookService&) = delete;

    // The object itself; whoever owns the object keeps it alive.
    std::shared_ptr<IQuillService> CreateService() override;

    void Initialize() override;
    void Disable() override {}
    bool IsInitialized() const override { return isInitialized; }

    // After initialisation the handler runs at once and is not kept (the id is 0 then).
    std::uint64_t AddInitializedListener(std::function<void()> handler);
    void RemoveInitializedListener(std::uint64_t id);

    // Absent until the client has been initialised.
    FacebookConsentHandler* consentHandler() const { return consentHandler_.get(); }

    void OnFacebookInitialized();

private:
    social::SocialClient& client_;
    bool isInitialized = false;
    engine::Event<> initialized_;
    std::unique_ptr<FacebookConsentHandler> consentHandler_;
    // The client's completion may arrive after this object is gone.
    std::shared_ptr<FacebookService*> self_;
};

}  // namespace Quillmere
