/*
 * Assembles the first scene: the Core component, the splash overlay, the consent flow, an event
 * system, and the loader that names the game scene as the next one.
 */
#include "content/boot/SplashScene.h"

#include "content/boot/ConsentFlow.h"
#include "content/boot/SplashOverlay.h"
#include "content/boot/SplashProgress.h"
#include "content/core/CoreAsset.h"
#include "content/game/MainGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "src/core/CoreBehaviour.h"
#include "src/game/LoadNextSceneAfter.h"
#include "src/game/SplashScreenFade.h"

namespace content {

void BuildSplashScene() {
    engine::GameObject::Create("Core").AddComponent<Quillmere::CoreBehaviour>().core = &CoreAsset();
    Quillmere::SplashScreenFade& splash = BuildSplashOverlay();
    BuildConsentFlow();
    // The consent screen takes pointer input here; the game scene brings its own module.
    engine::GameObject& events = engine::GameObject::Create("EventSystem");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::StandaloneInputModule>();
    auto& next =
        engine::GameObject::Create("LoadGame").AddComponent<Quillmere::LoadNextSceneAfter>();
    next.delay = 3;
    next.sceneName = kGameScene;
    // Linked last because the overlay is built before the loader exists. The bar then follows the
    // loader's own delay: 1.5 seconds into the 3 it stands at 0.85 * 0.5 = 0.425.
    if (auto* progress = splash.GetComponent<SplashProgress>()) progress->loader = next;
}

}  // namespace content
