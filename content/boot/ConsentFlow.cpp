/*
 * Builds the consent screen and the check that decides whether it is needed, and joins them by
 * events. The check's onPushGdpr turns the screen's root object on, and the screen's OnConsented
 * turns it off again. The canvas and the check are separate root objects, so each is marked to
 * outlive a scene load.
 */
#include "content/boot/ConsentFlow.h"

#include <memory>

#include "content/ui/OrientedReference.h"
#include "content/ui/UiBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/consent/CheckForGDPR.h"
#include "src/consent/UI_GDPRScreen.h"
#include "src/consent/UserConsentSettings.h"

namespace content {

const Quillmere::UserConsentSettings& ConsentTexts() {
    // Built on the first call and kept, so the reference stays valid. The text's words "privacy
    // policy" are also passed with the link in BuildConsentFlow; change the two together.
    static const Quillmere::UserConsentSettings texts = [] {
        Quillmere::UserConsentSettings s;
        s.GdprText =
            "Quillmere Arena sends anonymous play statistics (sessions, minutes played, frame "
            "rate) to help us improve the game. Nothing is sent until you agree. Read our "
            "privacy policy.";
        s.AgeRestrictedText = "I am 16 or older and agree to the processing of my play data.";
        return s;
    }();
    return texts;
}

ConsentFlow BuildConsentFlow() {
    // Order 200 puts it over the splash overlay's 100.
    engine::GameObject& canvas = CreateOverlayCanvas("Consent", 200);
    engine::Object::DontDestroyOnLoad(canvas);
    // Read at arm's length in either orientation: the panel keeps a phone's size when turned.
    canvas.AddComponent<OrientedReference>().scaler = canvas.GetComponent<engine::CanvasScaler>();
    engine::GameObject& root = engine::GameObject::Create("Screen", &canvas.transform());
    root.SetLayer(canvas.layer());
    root.SetActive(false);  // shown (and woken) only when the check asks for it
    Quillmere::UI_GDPRScreen& screen = Quillmere::UI_GDPRScreen::Build(
        root, ConsentTexts(),
        {{"privacy policy", "https://quillmere.games/arena/privacy"}});

    engine::GameObject& checkObject = engine::GameObject::Create("ConsentCheck");
    engine::Object::DontDestroyOnLoad(checkObject);
    auto& check = checkObject.AddComponent<Quillmere::CheckForGDPR>();
    check.checkRegionForGdpr = true;
    check.consentButton = screen.accept;
    // A Ref tested in each listener, not a raw pointer, so an event that comes after the screen is
    // destroyed does nothing.
    engine::Ref<engine::GameObject> shown(&root);
    check.onPushGdpr.AddListener([shown] {
        if (shown) shown->SetActive(true);
    });
    screen.OnConsented.AddListener([shown] {
        if (shown) shown->SetActive(false);
    });
    return {&check, &screen};
}

}  // namespace content
