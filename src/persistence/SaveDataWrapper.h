#pragma once
// The envelope a handler's data is stored in: the handler's text and the version of its format.
// In the store it is an object value, the base64 of its XML.

#include <optional>
#include <string>

#include "src/util/Record.h"

namespace Quillmere {

class ISaveDataHandler;

struct SaveDataWrapper {
    // Absent: the handler had nothing to write.
    std::optional<std::string> data;
    int version = 0;

    SaveDataWrapper() = default;
    // Takes the handler's version and text; `resetDirty` then marks the handler clean.
    SaveDataWrapper(ISaveDataHandler& handler, bool resetDirty);

    QUILL_RECORD(SaveDataWrapper, data, version)
};

}  // namespace Quillmere
