#pragma once
// Everything an editor would hold, registered with a runtime at start-up: scenes in build order,
// then prefabs.

#include <span>

#include "content/boot/SplashScene.h"
#include "content/game/MainGameScene.h"

namespace engine {
class Runtime;
}

namespace content {

void RegisterAll(engine::Runtime& runtime);

// The names of the scenes RegisterAll registers, in build order; known before any runtime exists,
// so that a command line can be checked against them first.
std::span<const char* const> SceneNames();

// The scene the app loads first.
inline constexpr const char* kFirstScene = kSplashScene;

}  // namespace content
