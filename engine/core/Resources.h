#pragma once
// Assets that content registers by path and that load on first use. Load hands out shared
// handles; a loaded asset stays in memory after its last handle is dropped, until an unload of
// unused assets frees it, so that an asset that is released and asked for again within a short
// while is not built twice.
//
//     Resources::Register<WaveTable>("Tuning/Waves", [] { return WaveTable::Default(); });
//     std::shared_ptr<WaveTable> waves = Resources::Load<WaveTable>("Tuning/Waves");
//
// The registry belongs to the current runtime: content fills it at start-up, and a new runtime
// (each test) starts with nothing registered and nothing loaded.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Resources {
public:
    // `loader` builds the asset and returns it by value or as a std::shared_ptr<T>. A path that is
    // registered again takes the new loader; a copy loaded by the old one stays with its holders.
    template <typename T, typename F>
    static void Register(std::string path, F loader);

    // The loaded asset, loading it first if needed. An unknown path, an asset of another type, or
    // a loader that fails gives null and an error log.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path);

    // Frees every loaded asset that nobody holds a handle to any more, at the start of a later
    // frame; an asset freed this way lets go of the assets it held, and those go in the same pass.
    static AsyncOperation UnloadUnusedAssets();

    // Assets in memory, held or not.
    static int loadedCount();

private:
    using Loader = std::function<std::shared_ptr<void>()>;
    static void RegisterLoader(std::string path, std::type_index type, Loader loader);
    static std::shared_ptr<void> LoadAs(const std::string& path, std::type_index type);
};

template <typename T, typename F>
void Resources::Register(std::string path, F loader) {
    using Result = std::invoke_result_t<F&>;
    Loader erased;
    if constexpr (std::is_convertible_v<Result, std::shared_ptr<T>>) {
        erased = [f = std::move(loader)]() mutable -> std::shared_ptr<void> {
            return std::shared_ptr<T>(f());
        };
    } else {
        static_assert(std::is_convertible_v<Result, T>,
                      "a resource loader returns the asset or a std::shared_ptr to it");
        erased = [f = std::move(loader)]() mutable -> std::shared_ptr<void> {
            return std::make_shared<T>(f());
        };
    }
    RegisterLoader(std::move(path), std::type_index(typeid(T)), std::move(erased));
}

template <typename T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    return std::static_pointer_cast<T>(LoadAs(path, std::type_index(typeid(T))));
}

}  // namespace engine
