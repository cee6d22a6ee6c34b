#pragma once
// The runtime's scene loading: the scenes registered by build index, the loads asked for, and the
// swap itself. A load asked for outside a frame happens at once; one asked for inside a frame, or
// asynchronously, waits for the end of the frame (an asynchronous one reports its progress for at
// least a frame and waits while its activation is held back).
//
// A swap tells the runtime's systems that the active scene is unloading, tears it down and
// announces that, builds the new scene inside a batch (so that its objects wake with every field
// set), then tells the systems and the listeners that it has loaded.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class Runtime;

namespace detail {

class SceneLoader {
public:
    explicit SceneLoader(Runtime& rt) : rt_(rt) {}
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // A name registered again keeps its build index and takes the new builder.
    int Register(std::string name, SceneBuilder builder);
    int count() const { return static_cast<int>(registry_.size()); }
    // -1, and an empty name, for what is not registered.
    int BuildIndexOf(const std::string& name) const;
    const std::string& NameAt(int buildIndex) const;

    // A plain load when `op` is null. An unknown scene is logged and refused (an asynchronous
    // operation then finishes at once, unsucceeded); `label` names it in the log.
    bool Request(int buildIndex, const std::string& label, AsyncOperation* op);
    // At the end of a frame: the loads that are due.
    void ProcessPending();
    // While the runtime goes: loads asked for from teardown callbacks are dropped.
    void BeginShutdown() { loading_ = true; }
    void DropPending() { pending_.clear(); }

    Event<Scene&>& loaded() { return loaded_; }
    Event<Scene&>& unloaded() { return unloaded_; }

private:
    struct PendingLoad {
        int buildIndex = -1;
        AsyncOperation op;
        bool async = false;
        std::int64_t requestFrame = 0;
    };

    void Perform(int buildIndex);

    Runtime& rt_;
    std::vector<std::pair<std::string, SceneBuilder>> registry_;
    std::vector<PendingLoad> pending_;
    bool loading_ = false;
    Event<Scene&> loaded_;
    Event<Scene&> unloaded_;
};

}  // namespace detail
}  // namespace engine
