#include "engine/core/Resources.h"

#include <cstdint>
#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The runtime's share of the registry; a system so that unloads finish at a frame's start.
class ResourceRegistry final : public RuntimeSystem {
public:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> loader;
        std::shared_ptr<void> asset;  // the registry's own reference while loaded
    };

    std::unordered_map<std::string, Entry> entries;

    void RequestUnload(const AsyncOperation& op, std::int64_t frame) {
        pending_.push_back({op, frame});
    }

    int LoadedCount() const {
        int n = 0;
        for (const auto& [path, entry] : entries)
            n += entry.asset ? 1 : 0;
        return n;
    }

    void OnFrameStart() override {
        if (pending_.empty()) return;
        const std::int64_t frame = Runtime::Current().time().frameCount;
        std::vector<AsyncOperation> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->requestFrame < frame) {
                due.push_back(it->op);
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) return;
        FreeUnused();
        // Listeners may ask for another unload; it waits for a later frame.
        for (AsyncOperation& op : due) {
            auto& s = op.state();
            s.progress = 1.0f;
            s.isDone = true;
            s.succeeded = true;
            s.completed.Invoke();
        }
    }

private:
    struct PendingUnload {
        AsyncOperation op;
        std::int64_t requestFrame;
    };

    void FreeUnused() {
        std::vector<std::shared_ptr<void>> freed;
        do {
            // Destroyed outside the walk: an asset's destructor may load or drop other assets.
            freed.clear();
            for (auto& [path, entry] : entries) {
                if (entry.asset && entry.asset.use_count() == 1)
                    freed.push_back(std::move(entry.asset));
            }
        } while (!freed.empty());
    }

    std::vector<PendingUnload> pending_;
};

ResourceRegistry& Registry() {
    return Runtime::Current().GetOrAddSystem<ResourceRegistry>();
}

}  // namespace

void Resources::RegisterLoader(std::string path, std::type_index type, Loader loader) {
    Registry().entries.insert_or_assign(std::move(path),
                                        ResourceRegistry::Entry{type, std::move(loader), nullptr});
}

std::shared_ptr<void> Resources::LoadAs(const std::string& path, std::type_index type) {
    auto& entries = Registry().entries;
    auto it = entries.find(path);
    if (it == entries.end()) {
        Debug::LogError("Cannot load '" + path + "': no resource of that path is registered");
        return nullptr;
    }
    // A reference, not the iterator: a loader may register or load other paths, and a map's
    // elements stay where they are when it grows.
    ResourceRegistry::Entry& entry = it->second;
    if (entry.type != type) {
        Debug::LogError("Cannot load '" + path + "': it is registered as another type");
        return nullptr;
    }
    if (entry.asset) return entry.asset;
    std::shared_ptr<void> asset;
    try {
        asset = entry.loader();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    if (!asset) {
        Debug::LogError("Cannot load '" + path + "': its loader gave no asset");
        return nullptr;
    }
    entry.asset = asset;
    return asset;
}

AsyncOperation Resources::UnloadUnusedAssets() {
    Runtime& rt = Runtime::Current();
    AsyncOperation op;
    rt.GetOrAddSystem<ResourceRegistry>().RequestUnload(op, rt.time().frameCount);
    return op;
}

int Resources::loadedCount() {
    Runtime* rt = Runtime::TryCurrent();
    const ResourceRegistry* registry = rt ? rt->GetSystem<ResourceRegistry>() : nullptr;
    return registry ? registry->LoadedCount() : 0;
}

}  // namespace engine
