#pragma once
// The start-up consent check and the consent screen over everything else. In the GDPR time zones
// the screen shows until the player switches its toggle on and accepts; the game goes on loading
// beneath it, but nothing is tracked before the answer. Both survive the load of the game scene.

namespace Quillmere {
class CheckForGDPR;
class UI_GDPRScreen;
struct UserConsentSettings;
}  // namespace Quillmere

namespace content {

// The consent texts of this game, as an editor's asset would hold them.
const Quillmere::UserConsentSettings& ConsentTexts();

struct ConsentFlow {
    Quillmere::CheckForGDPR* check = nullptr;
    Quillmere::UI_GDPRScreen* screen = nullptr;
};

ConsentFlow BuildConsentFlow();

}  // namespace content
