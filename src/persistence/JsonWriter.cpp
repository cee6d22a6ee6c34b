#include "src/persistence/JsonWriter.h"

#include <cassert>
#include <utility>

#include "src/persistence/internal/JsonLibraryAccess.h"

namespace Quillmere {

using OrderedJson = nlohmann::ordered_json;

OrderedJson& JsonWriter::Data::Place(OrderedJson value) {
    if (open.empty()) {
        root = std::move(value);
        return root;
    }
    OrderedJson& container = *open.back();
    if (container.is_array()) {
        container.push_back(std::move(value));
        return container.back();
    }
    assert(keyed && "a member value needs its Key first");
    keyed = false;
    OrderedJson& member = container[key];
    member = std::move(value);
    return member;
}

JsonWriter::JsonWriter(MemberOrder order) : data_(std::make_unique<Data>()) {
    data_->order = order;
}

JsonWriter::~JsonWriter() = default;

void JsonWriter::Null() {
    data_->Place(nullptr);
}

void JsonWriter::Bool(bool value) {
    data_->Place(value);
}

void JsonWriter::Int(std::int64_t value) {
    data_->Place(value);
}

void JsonWriter::Double(double value) {
    data_->Place(value);
}

void JsonWriter::String(std::string_view value) {
    data_->Place(std::string(value));
}

void JsonWriter::BeginObject() {
    data_->open.push_back(&data_->Place(OrderedJson::object()));
}

void JsonWriter::Key(std::string_view name) {
    data_->key.assign(name);
    data_->keyed = true;
}

void JsonWriter::EndObject() {
    data_->open.pop_back();
}

void JsonWriter::BeginArray() {
    data_->open.push_back(&data_->Place(OrderedJson::array()));
}

void JsonWriter::EndArray() {
    data_->open.pop_back();
}

std::string JsonWriter::Dump() const {
    if (data_->order == MemberOrder::ByName) return nlohmann::json(data_->root).dump();
    return data_->root.dump();
}

}  // namespace Quillmere
