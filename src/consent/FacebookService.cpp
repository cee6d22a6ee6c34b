#include "src/consent/FacebookService.h"

#include <utility>

#include "src/consent/FacebookConsentHandler.h"
#include "src/consent/social/SocialClient.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"

namespace Quillmere {

FacebookService::FacebookService(social::SocialClient& client)
    : client_(client), self_(std::make_shared<FacebookService*>(this)) {}

FacebookService::FacebookService() : FacebookService(social::SocialClient::Instance()) {}

FacebookService::~FacebookService() {
    if (consentHandler_) consentHandler_->Dispose();
}

std::shared_ptr<IQuillService> FacebookService::CreateService() {
    return std::shared_ptr<IQuillService>(std::shared_ptr<void>(), this);
}

void FacebookService::Initialize() {
    std::weak_ptr<FacebookService*> self = self_;
    if (client_.IsInitialized()) {
        // During Core's boot the save data loads after the services start, and loading raises no
        // consent change: a handler made now would keep the new record's Undefined and never
        // apply a stored consent. Core's initialised notification runs at once outside the boot.
        Core::OnInitialized().AddListener([self] {
            if (const auto alive = self.lock()) (*alive)->OnFacebookInitialized();
        });
        return;
    }
    client_.Init([self] {
        if (const auto alive = self.lock()) (*alive)->OnFacebookInitialized();
    });
}

void FacebookService::OnFacebookInitialized() {
    DevLog::Log(LOG_CATEGORY, "Facebook Initialized");
    isInitialized = true;
    // A second boot of Core initialises this object again; the old handler stops listening to
    // the old consent service first.
    if (consentHandler_) consentHandler_->Dispose();
    consentHandler_ = std::make_unique<FacebookConsentHandler>(client_);
    consentHandler_->Initialize();
    if (initialized_.GetListenerCount() > 0) initialized_.Invoke();
}

std::uint64_t FacebookService::AddInitializedListener(std::function<void()> handler) {
    if (isInitialized) {
        if (handler) handler();
        return 0;
    }
    return initialized_.AddListener(std::move(handler));
}

void FacebookService::RemoveInitializedListener(std::uint64_t id) {
    initialized_.RemoveListener(id);
}

}  // namespace Quillmere
