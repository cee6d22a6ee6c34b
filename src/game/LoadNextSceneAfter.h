#pragma once
// Loads the next scene once, a delay after the component starts (the splash scene's hand-over to
// the game scene).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Quillmere {

class LoadNextSceneAfter : public engine::Behaviour {
public:
    float delay = 3;
    bool useName = true;
    int sceneIndex = 1;
    std::string sceneName = "MainGame";
    bool isLoadingScene = false;

    void Start() override { GoNow(); }
    // Starts the load unless it has already been started.
    void GoNow();

private:
    engine::Routine LoadAfterDelay();
};

}  // namespace Quillmere
