/*
 * Gives each scene name a callback that ignores its scene argument and runs the matching builder.
 */
#include "content/Content.h"

#include "engine/core/Runtime.h"

namespace content {

void RegisterAll(engine::Runtime& runtime) {
    runtime.RegisterScene(kSplashScene, [](engine::Scene&) { BuildSplashScene(); });
    runtime.RegisterScene(kGameScene, [](engine::Scene&) { BuildMainGameScene(); });
}

}  // namespace content
