/*
 * Passes each scene request from game code to the current runtime, which holds the scene registry,
 * the active scene and the events. Nothing is kept here: every call looks the runtime up again, so
 * the references returned belong to that runtime.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

namespace engine {

Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().activeScene();
}
int SceneManager::sceneCountInBuildSettings() {
    return Runtime::Current().sceneCountInBuildSettings();
}
bool SceneManager::LoadScene(const std::string& name) {
    return Runtime::Current().LoadScene(name);
}
bool SceneManager::LoadScene(int buildIndex) {
    return Runtime::Current().LoadScene(buildIndex);
}
AsyncOperation SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadSceneAsync(name);
}
AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    return Runtime::Current().LoadSceneAsync(buildIndex);
}
Event<Scene&>& SceneManager::sceneLoaded() {
    return Runtime::Current().sceneLoaded();
}
Event<Scene&>& SceneManager::sceneUnloaded() {
    return Runtime::Current().sceneUnloaded();
}

}  // namespace engine
