#pragma once
// Scene loading as game code calls it, on the current runtime.

#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    static AsyncOperation LoadSceneAsync(const std::string& name);
    static AsyncOperation LoadSceneAsync(int buildIndex);
    // Raised after a loaded scene's objects woke, before their Start.
    static Event<Scene&>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
};

}  // namespace engine
