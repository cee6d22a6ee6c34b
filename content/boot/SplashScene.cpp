#include "content/boot/SplashScene.h"

#include "content/boot/SplashOverlay.h"
#include "content/core/CoreAsset.h"
#include "content/game/MainGameScene.h"
#include "engine/core/GameObject.h"
#include "src/core/CoreBehaviour.h"
#include "src/game/LoadNextSceneAfter.h"

namespace content {

void BuildSplashScene() {
    engine::GameObject::Create("Core").AddComponent<Quillmere::CoreBehaviour>().core = &CoreAsset();
    BuildSplashOverlay();
    auto& next = engine::GameObject::Create("LoadGame").AddComponent<Quillmere::LoadNextSceneAfter>();
    next.delay = 3;
    next.sceneName = kGameScene;
}

}  // namespace content
