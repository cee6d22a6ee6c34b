#pragma once
// A parsed JSON text for the record forms; it owns its values. Malformed text throws the JSON
// library's parse error (a nlohmann::json::exception).

#include <memory>
#include <string_view>

#include "src/persistence/JsonValue.h"

namespace Quillmere {

class JsonDocument {
public:
    explicit JsonDocument(std::string_view text);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    JsonValue root() const;

private:
    friend struct json_detail::LibraryAccess;
    struct Data;

    std::unique_ptr<Data> data_;
};

}  // namespace Quillmere
