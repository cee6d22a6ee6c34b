/*
 * Fills the envelope from a handler, text first and then version, as the fields are declared; an
 * exception from either skips the reset of the dirty flag.
 */
#include "src/persistence/SaveDataWrapper.h"

#include "src/persistence/ISaveDataHandler.h"

namespace Quillmere {

SaveDataWrapper::SaveDataWrapper(ISaveDataHandler& handler, bool resetDirty)
    : data(handler.GetSaveData()), version(handler.SaveDataVersion()) {
    if (resetDirty) handler.SetIsDirtySaveData(false);
}

}  // namespace Quillmere
