/*
 * Keeps scene builders by index and replaces the active scene, either directly from Request or
 * later from ProcessPending. Both paths end in Perform, and loading_ makes requests that arrive
 * during teardown or building queue up instead of nesting.
 */
#include "engine/core/internal/SceneLoader.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine::detail {

// Entries are replaced in place or appended, never removed, so an index handed out stays valid.
int SceneLoader::Register(std::string name, SceneBuilder builder) {
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        if (registry_[i].first != name) continue;
        registry_[i].second = std::move(builder);
        return static_cast<int>(i);
    }
    registry_.emplace_back(std::move(name), std::move(builder));
    return static_cast<int>(registry_.size() - 1);
}

int SceneLoader::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        if (registry_[i].first == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& SceneLoader::NameAt(int buildIndex) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= count()) return none;
    return registry_[static_cast<std::size_t>(buildIndex)].first;
}

bool SceneLoader::Request(int buildIndex, const std::string& label, AsyncOperation* op) {
    if (buildIndex < 0 || buildIndex >= count()) {
        Debug::LogError("Scene " + label + " is not registered; the active scene '" +
                        rt_.activeScene().name() + "' stays");
        if (op) {
            op->state().isDone = true;
            op->state().completed.Invoke();
        }
        return false;
    }
    // True means the load was accepted: it has run by now only on this direct path. Shutdown also
    // sets loading_, which sends plain loads to the queue.
    if (!op && !rt_.inFrame() && !loading_) {
        Perform(buildIndex);
        return true;
    }
    PendingLoad load;
    load.buildIndex = buildIndex;
    load.async = op != nullptr;
    if (op) load.op = *op;
    load.requestFrame = rt_.time().frameCount;
    pending_.push_back(std::move(load));
    return true;
}

void SceneLoader::ProcessPending() {
    for (std::size_t i = 0; i < pending_.size();) {
        PendingLoad& p = pending_[i];
        if (p.async) {
            // An asynchronous load reports its progress for at least one frame.
            if (rt_.time().frameCount <= p.requestFrame) {
                ++i;
                continue;
            }
            p.op.state().progress = 0.9f;
            if (!p.op.allowSceneActivation()) {
                ++i;
                continue;
            }
        }
        // Moved out and erased before Perform, because callbacks there can append to pending_ and
        // invalidate p. The index stays put, since the next entry has shifted into it.
        PendingLoad load = std::move(p);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        Perform(load.buildIndex);
        if (load.async) {
            auto& s = load.op.state();
            s.progress = 1.0f;
            s.isDone = true;
            s.succeeded = true;
            s.completed.Invoke();
        }
    }
}

void SceneLoader::Perform(int buildIndex) {
    loading_ = true;
    auto& systems = rt_.systems_;
    for (std::size_t i = 0; i < systems.size(); ++i)
        systems[i].second->OnSceneUnloading(*rt_.activeScene_);
    rt_.TearDownScene(*rt_.activeScene_);
    // Listeners get the old scene after its teardown; the object itself is destroyed when
    // activeScene_ is replaced below, so they must not keep the reference.
    unloaded_.Invoke(*rt_.activeScene_);
    const auto& [name, builder] = registry_[static_cast<std::size_t>(buildIndex)];
    rt_.activeScene_ = std::make_unique<Scene>(name, buildIndex);
    {
        Runtime::Batch batch(rt_);
        try {
            builder(*rt_.activeScene_);
        } catch (...) {
            // A builder that throws does not undo the swap: the partly built scene stays active
            // and is still announced as loaded.
            Debug::LogException(std::current_exception());
            Debug::LogError("Scene '" + name + "' failed to build completely");
        }
    }
    rt_.time_.levelLoadTime = rt_.time_.time;
    loading_ = false;
    for (std::size_t i = 0; i < systems.size(); ++i)
        systems[i].second->OnSceneLoaded(*rt_.activeScene_);
    loaded_.Invoke(*rt_.activeScene_);
}

}  // namespace engine::detail
