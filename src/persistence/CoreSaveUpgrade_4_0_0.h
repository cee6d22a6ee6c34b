#pragma once
// Converts the JSON save data of earlier versions at boot, once: a store that this layout never
// saved gets the envelopes of the legacy preferences entry, and the entry is deleted.

#include <string_view>

#include "src/core/Core.h"
#include "src/persistence/SaveGameManager.h"

namespace Quillmere {

class CoreSaveUpgrade_4_0_0 : public CoreInitialized::CoreInitializedEventListener {
public:
    static constexpr const char* LOG_CATEGORY = "SaveManager";
    // The preferences entry that held the whole legacy save.
    static constexpr const char* LEGACY_SAVE_KEY = "_SaveKey_";

    SaveGameManager* saveGameManager = nullptr;

    // Opens the store (loading the handlers registered so far) and converts when needed; Core's
    // own create-or-load then finds the store open.
    void OnInitialize(Core& core) override;
    // Converts the legacy entry, if there is one, and saves, unless the store already carries a
    // layout version.
    void HandleSaveGameMigration();
    // Stores the legacy entry's envelopes under their keys, deletes the entry, and loads the
    // handlers of those keys again, so that the next save writes the converted data rather than
    // the fresh data they were given from the unconverted store. An entry that cannot be read is
    // logged and left in place.
    void ConvertFromJSONStringDictionary(std::string_view key);
};

}  // namespace Quillmere
