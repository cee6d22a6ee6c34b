/*
 * Marks the social client as initialised, runs the caller's completion and counts app activations
 * from then on. With a current runtime the completion is queued and runs at the start of a later
 * frame; without one it runs before Init returns. The queue holds the client weakly, so a
 * completion whose client is gone is dropped.
 */
#include "src/consent/social/SocialClient.h"

#include <memory>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "src/util/DevLog.h"

namespace Quillmere::social {
namespace {

// Holds the completions until the next frame starts, as the platform delivers its callbacks on
// the main thread's next turn.
class InitCompletionDispatch final : public engine::RuntimeSystem {
public:
    void Post(std::weak_ptr<SocialClient*> client, SocialClient::InitDelegate callback) {
        pending_.push_back({std::move(client), std::move(callback)});
    }

    void OnFrameStart() override {
        if (pending_.empty()) return;
        // A callback may start another initialisation; that one waits for the frame after.
        std::vector<Pending> due = std::move(pending_);
        // A moved-from vector has no promised content; clearing makes it empty before callbacks
        // can post to it.
        pending_.clear();
        for (Pending& p : due) {
            if (const auto client = p.client.lock()) (*client)->CompletePendingInit({p.callback});
        }
    }

private:
    struct Pending {
        std::weak_ptr<SocialClient*> client;
        SocialClient::InitDelegate callback;
    };
    std::vector<Pending> pending_;
};

}  // namespace

SocialClient& SocialClient::Instance() {
    static SocialClient client;
    return client;
}

void SocialClient::Init(InitDelegate onInitComplete) {
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
        runtime->GetOrAddSystem<InitCompletionDispatch>().Post(self_, std::move(onInitComplete));
        return;
    }
    CompletePendingInit({std::move(onInitComplete)});
}

void SocialClient::CompletePendingInit(const std::vector<InitDelegate>& callbacks) {
    // Set before the callbacks run, so one of them can call ActivateApp directly.
    initialized_ = true;
    for (const InitDelegate& callback : callbacks) {
        if (callback) callback();
    }
}

void SocialClient::ActivateApp() {
    // An early activation is logged and not counted, nor is it made up for after initialisation.
    if (!initialized_) {
        DevLog::LogError(LOG_CATEGORY, "ActivateApp called before the client was initialised");
        return;
    }
    ++activations_;
}

void SocialClient::ResetForTests() {
    initialized_ = false;
    autoLogAppEvents_ = false;
    activations_ = 0;
}

}  // namespace Quillmere::social
