#pragma once
// The game's start-up consent check. Outside the GDPR time zones (when the region check is on)
// it gives consent itself; otherwise it reports stored consent (onConsentToGdpr) or asks the
// scene to show the consent screen (onPushGdpr). The consent button gives consent.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/util/TimeSpan.h"

namespace engine {
class Button;
}

namespace Quillmere {

class UserConsentService;

class CheckForGDPR : public engine::Behaviour {
public:
    engine::Ref<engine::Button> consentButton;
    engine::Event<> onPushGdpr;
    engine::Event<> onConsentToGdpr;
    // Off, the player is always asked unless consent is stored.
    bool checkRegionForGdpr = false;
    UserConsentService* service = nullptr;

    // Runs the check once Core is initialised (at once when it is).
    void Start() override;
    void OnDestroy() override;

    // Accepts the age restriction, then the GDPR, then reports consent.
    void ConsentToGDPR();

    // From the device clock: UTC offsets whose whole hours (toward zero) are -1 to 3.
    static bool IsCountryWithinGdprTimezone();
    static bool IsWithinGdprTimezone(TimeSpan offsetFromUtc);

private:
    void RunCheck();

    std::uint64_t waitingForCore_ = 0;
};

}  // namespace Quillmere
