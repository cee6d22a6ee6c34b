/*
 * Changes scenes either directly or through a coroutine that polls the load once a frame. The
 * stored coroutine handle doubles as the busy flag, so the coroutine clears it when the load is
 * done.
 */
#include "src/game/GotoScene.h"

#include "engine/core/SceneManager.h"

namespace Quillmere {

void GotoScene::GotoDirect(const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
}

void GotoScene::GotoAsync(const std::string& scene, std::function<void(float)> action) {
    if (isLoading) return;
    isLoading = StartCoroutine(_Goto(scene, std::move(action)));
    // A load refused at once (an unknown scene) ended before its handle was stored.
    if (!isLoading->isRunning()) isLoading.reset();
}

engine::Routine GotoScene::_Goto(std::string scene, std::function<void(float)> action) {
    engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(scene);
    while (true) {
        // Checked before reporting, so the callback gets no call for the finished load and must
        // not wait for a 1.
        if (load.isDone()) {
            isLoading.reset();
            co_return;
        }
        if (action) action(load.progress());
        co_await engine::NextFrame();
    }
}

}  // namespace Quillmere
