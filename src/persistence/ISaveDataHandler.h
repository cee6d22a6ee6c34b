#pragma once
// Anything that keeps data in the save game registers as a handler under a key of its own. A save
// asks each dirty handler for a text and stores it, with the handler's data version, in an
// envelope under the key; a load hands the envelope back or asks for fresh data.

#include <optional>
#include <string>

#include "src/persistence/SaveDataWrapper.h"

namespace Quillmere {

class ISaveDataHandler {
public:
    virtual ~ISaveDataHandler() = default;

    // The handler's key in the store; unique among handlers.
    virtual std::string SaveDataKey() const = 0;
    // Version of the handler's data format, written into every envelope.
    virtual int SaveDataVersion() const = 0;
    // The handler has data to write at the next save.
    virtual bool IsDirtySaveData() const = 0;
    virtual void SetIsDirtySaveData(bool dirty) = 0;

    // Nothing usable is stored: start with fresh data.
    virtual void CreateNewSaveData() = 0;
    // The data as text; absent when there is nothing to write (the handler may store its data
    // some other way here).
    virtual std::optional<std::string> GetSaveData() = 0;
    // Takes over the data of a stored envelope. The manager passes the stored version through
    // unchanged; the handler decides what an older or newer version means.
    virtual void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) = 0;
    // The same during a reload, where nothing may be stored under the key.
    virtual void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) = 0;
};

}  // namespace Quillmere
