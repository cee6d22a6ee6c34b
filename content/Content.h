#pragma once
// Everything an editor would hold, registered with a runtime at start-up: scenes in build order,
// then prefabs.

#include "content/boot/SplashScene.h"
#include "content/game/MainGameScene.h"

namespace engine {
class Runtime;
}

namespace content {

void RegisterAll(engine::Runtime& runtime);

// The scene the app loads first.
inline constexpr const char* kFirstScene = kSplashScene;

}  // namespace content
