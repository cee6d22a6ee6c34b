#pragma once
// An asset of the resource folder that is loaded only when somebody asks for it and let go of
// once its last user has released it. Every GetPrefab counts as a use, the same user twice
// included, and is balanced by one ReleasePrefab with the same user; a null user counts like any
// other. Letting go drops this reference only: the memory comes back at the next unload of
// unused assets (engine::Resources::UnloadUnusedAssets), if nobody else holds the asset.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace Quillmere {

template <typename T>
class LazyPrefab {
public:
    static constexpr std::string_view ResourceFolder = "Assets/Resources/";

    // Kept for the editor, which tracks the asset by identifier when it moves.
    std::string GUID;
    // Relative to ResourceFolder; the path the asset is registered under with engine::Resources.
    std::string resourcePath;

    bool IsLoaded() const { return assetMemory_ != nullptr; }
    bool IsValid() const { return !resourcePath.empty(); }
    // Validity follows from the path; a serialiser that writes back what it read changes nothing.
    void SetIsValid(bool) {}

    // Null (and an error in the engine log) when the path names no asset of type T; the use is
    // counted all the same, so the caller's ReleasePrefab stays balanced.
    std::shared_ptr<T> GetPrefab(const engine::Object* user) {
        if (!assetMemory_) assetMemory_ = engine::Resources::Load<T>(resourcePath);
        usedBy_.push_back(IdOf(user));
        return assetMemory_;
    }

    void ReleasePrefab(const engine::Object* user) {
        auto it = std::find(usedBy_.begin(), usedBy_.end(), IdOf(user));
        if (it != usedBy_.end()) usedBy_.erase(it);
        if (usedBy_.empty()) assetMemory_.reset();
    }

private:
    // Users by instance id, which is never reused: a new object cannot release the use of one that
    // was destroyed, as it could if it took over its address.
    static std::int64_t IdOf(const engine::Object* user) {
        return user ? user->GetInstanceID() : 0;
    }

    std::vector<std::int64_t> usedBy_;
    std::shared_ptr<T> assetMemory_;
};

}  // namespace Quillmere
