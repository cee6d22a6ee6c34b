#pragma once
// The social network's client as the game sees it: an initialisation that completes on the main
// thread, an initialised flag, app activation and the switch for automatic app-event logging. It
// keeps what it was told (activations, the logging switch) and talks to no network; the game
// only ever needs these four operations of it.

#include <functional>
#include <memory>
#include <vector>

namespace Quillmere::social {

class SocialClient {
public:
    static constexpr const char* LOG_CATEGORY = "Facebook";
    using InitDelegate = std::function<void()>;

    // The single shared client.
    static SocialClient& Instance();

    SocialClient() = default;
    SocialClient(const SocialClient&) = delete;
    SocialClient& operator=(const SocialClient&) = delete;

    // Completes at the start of the next frame of the running engine runtime, or at once when
    // there is none; the client then reads initialised and calls `onInitComplete`. Callbacks of
    // a runtime that ends before its next frame are dropped with it.
    void Init(InitDelegate onInitComplete);
    bool IsInitialized() const { return initialized_; }

    // Counted once initialised; before that the call is refused with an error.
    void ActivateApp();
    int activationCount() const { return activations_; }

    // Off until the game switches it on, so nothing is logged before consent.
    void SetAutoLogAppEventsEnabled(bool enabled) { autoLogAppEvents_ = enabled; }
    bool AutoLogAppEventsEnabled() const { return autoLogAppEvents_; }

    // Back to the state of a fresh process (tests).
    void ResetForTests();

    // Runs the completions queued by Init; the frame hook calls it.
    void CompletePendingInit(const std::vector<InitDelegate>& callbacks);

private:
    bool initialized_ = false;
    bool autoLogAppEvents_ = false;
    int activations_ = 0;
    // A completion due after the client is gone is dropped.
    std::shared_ptr<SocialClient*> self_ = std::make_shared<SocialClient*>(this);
};

}  // namespace Quillmere::social
