#pragma once
// The two steps every save and load takes for one handler.

#include <optional>

#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveDataWrapper.h"

namespace Quillmere {

struct SaveDataExtensions {
    // Absent for a clean handler, so only dirty handlers are asked for their text; the dirty flag
    // is left as it is.
    static std::optional<SaveDataWrapper> GetSaveDataWrapper(ISaveDataHandler& handler);
    // The stored envelope if there is one, fresh data otherwise.
    static void CreateOrLoadSaveData(ISaveDataHandler& handler,
                                     const std::optional<SaveDataWrapper>& loaded);
};

}  // namespace Quillmere
