#include "content/core/CoreAsset.h"

#include <memory>

#include "src/core/Core.h"
#include "src/persistence/CoreSaveUpgrade_4_0_0.h"
#include "src/persistence/SaveGameManager.h"

namespace content {
namespace {

std::unique_ptr<Quillmere::SaveGameManager>& Manager() {
    static std::unique_ptr<Quillmere::SaveGameManager> manager;
    return manager;
}

}  // namespace

Quillmere::Core& CoreAsset() {
    // The services (consent, analytics, social network) join the creator list as they are built.
    static Quillmere::Core core;
    return core;
}

void ConfigureCore(const Quillmere::Settings& settings) {
    static Quillmere::CoreSaveUpgrade_4_0_0 conversion;
    Quillmere::Core& core = CoreAsset();
    Manager() = std::make_unique<Quillmere::SaveGameManager>(
        Quillmere::SaveGameManager::FromSettings(settings));
    core.save = Manager().get();
    core.onInitialize = {&conversion};
}

Quillmere::SaveGameManager* SaveManager() { return Manager().get(); }

}  // namespace content
