#include "src/persistence/JsonDocument.h"

#include "src/persistence/internal/JsonLibraryAccess.h"

namespace Quillmere {

JsonDocument::JsonDocument(std::string_view text) : data_(std::make_unique<Data>()) {
    data_->root = nlohmann::ordered_json::parse(text);
}

JsonDocument::~JsonDocument() = default;

JsonValue JsonDocument::root() const {
    return json_detail::LibraryAccess::Wrap(data_->root);
}

}  // namespace Quillmere
