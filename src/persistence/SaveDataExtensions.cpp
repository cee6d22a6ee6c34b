/*
 * Decides for one handler whether a save gets an envelope from it, and which of two calls gives it
 * data on a load.
 */
#include "src/persistence/SaveDataExtensions.h"

namespace Quillmere {

std::optional<SaveDataWrapper> SaveDataExtensions::GetSaveDataWrapper(ISaveDataHandler& handler) {
    if (!handler.IsDirtySaveData()) return std::nullopt;
    return SaveDataWrapper(handler, false);
}

void SaveDataExtensions::CreateOrLoadSaveData(ISaveDataHandler& handler,
                                              const std::optional<SaveDataWrapper>& loaded) {
    // An envelope whose text is absent still counts as stored.
    if (loaded) {
        handler.LoadSaveDataWrapper(loaded);
    } else {
        handler.CreateNewSaveData();
    }
}

}  // namespace Quillmere
