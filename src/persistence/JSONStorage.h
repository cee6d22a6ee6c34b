#pragma once
// The JSON save format of earlier versions, read once by the conversion at boot: a JSON object
// whose members are handler keys and whose values are JSON strings, each holding the handler's
// envelope as a JSON object ("data", "version"). The writers are kept for tools and tests; the
// running system only reads.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveDataWrapper.h"

namespace Quillmere {

struct JSONStorage {
    static constexpr const char* LOG_CATEGORY = "SaveGame";

    // In the order of the JSON object's members; keys are unique.
    using StringDictionary = std::vector<std::pair<std::string, std::string>>;
    using WrapperDictionary = std::vector<std::pair<std::string, SaveDataWrapper>>;
    // Handlers by key, as the save-game manager keeps them.
    using HandlerList = std::vector<std::pair<std::string, ISaveDataHandler*>>;

    // Runs the action; a failure is logged on "SaveGame" and gives false.
    static bool SafeJSONExecute(const std::function<void()>& action);

    // Absent when the text is not a JSON object; a member whose value is not a string is logged
    // and left out.
    static std::optional<StringDictionary> DeserializeStringDictionary(std::string_view json);
    // Each value read as an envelope on its own; one that cannot be read is logged and left out.
    static WrapperDictionary ConvertToWrapperDictionary(const StringDictionary& oldStyle);

    // The legacy form: each handler's envelope as compact JSON text, in a compact JSON object.
    static std::string SerializeStringDictionary(const HandlerList& handlers);
    // A compact JSON object of key to envelope object.
    static std::string SerializeWrapperDictionary(const HandlerList& handlers);
    static std::optional<WrapperDictionary> DeserializeWrapperDictionary(std::string_view json);
};

}  // namespace Quillmere
