#include "src/persistence/JSONStorage.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "src/persistence/RecordJson.h"
#include "src/persistence/internal/JsonLibraryAccess.h"
#include "src/util/DevLog.h"

namespace Quillmere {
namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson ParseObject(std::string_view json) {
    OrderedJson parsed = OrderedJson::parse(json);
    // An array or a bare number is valid JSON too and would pass the parser, so the kind is
    // checked separately.
    if (!parsed.is_object()) {
        throw std::runtime_error(std::string("Expected a JSON object of save data, not ") +
                                 parsed.type_name());
    }
    return parsed;
}

SaveDataWrapper WrapperFromJson(const OrderedJson& json) {
    return RecordFromJson<SaveDataWrapper>(json_detail::LibraryAccess::Wrap(json));
}

// The wrapper as a value of the document it goes into, without a round through text.
OrderedJson WrapperToJson(const SaveDataWrapper& wrapper) {
    JsonWriter out(JsonWriter::MemberOrder::AsWritten);
    json_detail::ToJson(out, wrapper);
    return json_detail::LibraryAccess::Take(out);
}

}  // namespace

bool JSONStorage::SafeJSONExecute(const std::function<void()>& action) {
    try {
        action();
    } catch (const nlohmann::json::exception& e) {
        DevLog::LogError(LOG_CATEGORY, std::string("JSON reader exception:\n") + e.what());
        return false;
    } catch (const std::exception& e) {
        DevLog::LogError(LOG_CATEGORY, std::string("Exception:\n") + e.what());
        return false;
    }
    return true;
}

std::optional<JSONStorage::StringDictionary> JSONStorage::DeserializeStringDictionary(
    std::string_view json) {
    std::optional<StringDictionary> result;
    SafeJSONExecute([&] {
        const OrderedJson object = ParseObject(json);
        StringDictionary members;
        for (const auto& [key, value] : object.items()) {
            // One member that holds no envelope text (a null left by an old writer) must not
            // cost the others their conversion.
            if (!value.is_string()) {
                DevLog::LogError(LOG_CATEGORY, "Legacy save data: the member '" + key +
                                                   "' holds " + value.type_name() +
                                                   ", not an envelope's text; left out");
                continue;
            }
            members.emplace_back(key, value.get<std::string>());
        }
        result = std::move(members);
    });
    return result;
}

JSONStorage::WrapperDictionary JSONStorage::ConvertToWrapperDictionary(
    const StringDictionary& oldStyle) {
    WrapperDictionary wrappers;
    for (const auto& entry : oldStyle) {
        // The guard sits inside the loop, so a bad entry costs only itself.
        SafeJSONExecute([&] {
            wrappers.emplace_back(entry.first, WrapperFromJson(OrderedJson::parse(entry.second)));
        });
    }
    return wrappers;
}

std::string JSONStorage::SerializeStringDictionary(const HandlerList& handlers) {
    OrderedJson members = OrderedJson::object();
    for (const auto& [key, handler] : handlers) {
        members[key] = RecordToOrderedJson(SaveDataWrapper(*handler, false));
    }
    return members.dump();
}

std::string JSONStorage::SerializeWrapperDictionary(const HandlerList& handlers) {
    OrderedJson members = OrderedJson::object();
    for (const auto& [key, handler] : handlers) {
        members[key] = WrapperToJson(SaveDataWrapper(*handler, false));
    }
    return members.dump();
}

std::optional<JSONStorage::WrapperDictionary> JSONStorage::DeserializeWrapperDictionary(
    std::string_view json) {
    std::optional<WrapperDictionary> result;
    SafeJSONExecute([&] {
        const OrderedJson object = ParseObject(json);
        WrapperDictionary wrappers;
        for (const auto& [key, value] : object.items()) {
            // All or nothing, unlike ConvertToWrapperDictionary: one unreadable envelope makes the
            // whole result absent.
            wrappers.emplace_back(key, WrapperFromJson(value));
        }
        result = std::move(wrappers);
    });
    return result;
}

}  // namespace Quillmere
