/*
 * Waits out the delay on the engine's clock, then loads the scene by name or index in a coroutine
 * that polls the load once a frame.
 */
#include "src/game/LoadNextSceneAfter.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Quillmere {

void LoadNextSceneAfter::GoNow() {
    if (isLoadingScene) return;
    StartCoroutine(LoadAfterDelay());
}

engine::Routine LoadNextSceneAfter::LoadAfterDelay() {
    // Set before the first wait, so a second GoNow during the delay starts nothing.
    isLoadingScene = true;
    const float due = engine::Time::time() + delay;
    if (delay > 0) {
        while (due > engine::Time::time())
            co_await engine::NextFrame();
    }
    engine::AsyncOperation load = useName ? engine::SceneManager::LoadSceneAsync(sceneName)
                                          : engine::SceneManager::LoadSceneAsync(sceneIndex);
    while (!load.isDone())
        co_await engine::NextFrame();
    co_await load;
}

}  // namespace Quillmere
