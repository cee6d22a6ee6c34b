#include "src/persistence/CoreSaveUpgrade_4_0_0.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "src/util/DevLog.h"
#include "src/persistence/JSONStorage.h"

namespace Quillmere {

void CoreSaveUpgrade_4_0_0::OnInitialize(Core& core) {
    saveGameManager = dynamic_cast<SaveGameManager*>(core.save);
    if (!saveGameManager) {
        DevLog::LogError(LOG_CATEGORY,
                         "CoreSaveUpgrade_4_0_0 needs Core's save to be a SaveGameManager; nothing "
                         "converted");
        return;
    }
    saveGameManager->CreateOrLoadSaveData(true);
    HandleSaveGameMigration();
}

void CoreSaveUpgrade_4_0_0::HandleSaveGameMigration() {
    if (!saveGameManager || saveGameManager->GetCoreVersion() > 0) return;
    if (!engine::PlayerPrefs::GetString(LEGACY_SAVE_KEY, "").empty()) {
        ConvertFromJSONStringDictionary(LEGACY_SAVE_KEY);
    }
    // Runs even when there was no legacy entry, or one that could not be read.
    saveGameManager->SaveGame();
}

void CoreSaveUpgrade_4_0_0::ConvertFromJSONStringDictionary(std::string_view key) {
    if (!saveGameManager) return;
    const std::optional<JSONStorage::StringDictionary> oldStyle =
        JSONStorage::DeserializeStringDictionary(engine::PlayerPrefs::GetString(key, ""));
    if (!oldStyle) return;
    const JSONStorage::WrapperDictionary wrappers =
        JSONStorage::ConvertToWrapperDictionary(*oldStyle);
    for (const auto& [handlerKey, wrapper] : wrappers) {
        saveGameManager->secure.SetObject(handlerKey, wrapper);
    }
    engine::PlayerPrefs::DeleteKey(key);
    // A separate pass, so that all envelopes are in the store before the first handler loads.
    for (const auto& [handlerKey, wrapper] : wrappers) {
        saveGameManager->LoadHandlerFromStore(handlerKey);
    }
}

}  // namespace Quillmere
