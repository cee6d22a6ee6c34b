/*
 * Runs at most one purge of unused assets at a time, started by a low-memory notice or a direct
 * StartPurging call. Scene loads and purge starts push back a shared deadline, lastPurge_, before
 * which notices are dropped.
 */
#include "src/util/LazyUnloader.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "src/util/DevLog.h"
#include "src/util/ApiTimer.h"

namespace Quillmere {

// Defaulted here because destroying timer_ needs the full ApiTimer type, which the header only
// declares.
LazyUnloader::LazyUnloader() = default;
LazyUnloader::~LazyUnloader() = default;

void LazyUnloader::OnEnable() {
    engine::Application::lowMemory().AddListener(this, &LazyUnloader::OnLowMemory);
    engine::SceneManager::sceneLoaded().AddListener(this, &LazyUnloader::OnSceneLoaded);
}

void LazyUnloader::OnDisable() {
    engine::Application::lowMemory().RemoveListener(this, &LazyUnloader::OnLowMemory);
    engine::SceneManager::sceneLoaded().RemoveListener(this, &LazyUnloader::OnSceneLoaded);
    StopCoroutine(purging_);
    timer_.reset();
}

void LazyUnloader::OnSceneLoaded(engine::Scene&) {
    ResetPurgeTimer();
}

void LazyUnloader::ResetPurgeTimer() {
    // Holds a time ahead, not a past one: at 12 s with a delay of 5, notices are ignored up to and
    // including 17 s.
    lastPurge_ = engine::Time::timeSinceLevelLoad() + memoryPurgeDelay;
}

void LazyUnloader::OnLowMemory() {
    if (lastPurge_ >= engine::Time::timeSinceLevelLoad()) return;
    if (!hasWarned_) {
        DevLog::LogWarning("LazyUnloader", "Memory low");
        hasWarned_ = true;
    }
    StartPurging();
}

void LazyUnloader::StartPurging() {
    if (purging_.isRunning()) return;
    // Purge uses the timer without a check, so it has to exist before the coroutine starts.
    timer_ = std::make_unique<ApiTimer>("Lazy Cleanup");
    purging_ = StartCoroutine(Purge());
    lastPurge_ = engine::Time::timeSinceLevelLoad() + memoryPurgeDelay;
}

engine::Routine LazyUnloader::Purge() {
    co_await engine::Resources::UnloadUnusedAssets();
    // The handle reads finished once this routine returns; only the timer is left to close.
    timer_->Dispose();
    timer_.reset();
}

}  // namespace Quillmere
