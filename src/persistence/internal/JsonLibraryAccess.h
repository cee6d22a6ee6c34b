#pragma once
// The JSON library behind JsonWriter, JsonValue and JsonDocument, for the persistence sources
// that hold the library's own values (the legacy JSON store nests records in its documents).

#include <nlohmann/json.hpp>

#include <vector>

#include "src/persistence/JsonDocument.h"
#include "src/persistence/JsonValue.h"
#include "src/persistence/JsonWriter.h"

namespace Quillmere {

struct JsonWriter::Data {
    // Puts a finished value where the writer stands: the root, the next item of the open array,
    // or the member named by the last key. Returns it, so that a container opens in place.
    nlohmann::ordered_json& Place(nlohmann::ordered_json value);

    // Built in the order written; sorted by name when dumped if asked to.
    nlohmann::ordered_json root;
    // The containers open for writing, innermost last; the key waiting for its value.
    std::vector<nlohmann::ordered_json*> open;
    std::string key;
    bool keyed = false;
    MemberOrder order;
};

struct JsonDocument::Data {
    nlohmann::ordered_json root;
};

namespace json_detail {

struct LibraryAccess {
    static JsonValue Wrap(const nlohmann::ordered_json& value) {
        JsonValue wrapped;
        wrapped.value_ = reinterpret_cast<const JsonValue::Data*>(&value);
        return wrapped;
    }
    static const nlohmann::ordered_json& Of(const JsonValue& value) {
        return *reinterpret_cast<const nlohmann::ordered_json*>(value.value_);
    }
    // The value a writer built, taken out of it.
    static nlohmann::ordered_json Take(JsonWriter& writer) { return std::move(writer.data_->root); }
};

}  // namespace json_detail
}  // namespace Quillmere
