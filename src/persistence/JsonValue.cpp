#include "src/persistence/JsonValue.h"

#include <cmath>

#include "src/persistence/internal/JsonLibraryAccess.h"

namespace Quillmere {

using json_detail::LibraryAccess;
using OrderedJson = nlohmann::ordered_json;

bool JsonValue::isNull() const {
    return LibraryAccess::Of(*this).is_null();
}

bool JsonValue::isBoolean() const {
    return LibraryAccess::Of(*this).is_boolean();
}

bool JsonValue::isNumber() const {
    return LibraryAccess::Of(*this).is_number();
}

bool JsonValue::isString() const {
    return LibraryAccess::Of(*this).is_string();
}

bool JsonValue::isObject() const {
    return LibraryAccess::Of(*this).is_object();
}

bool JsonValue::isArray() const {
    return LibraryAccess::Of(*this).is_array();
}

bool JsonValue::GetBoolean() const {
    return LibraryAccess::Of(*this).get<bool>();
}

double JsonValue::GetDouble() const {
    return LibraryAccess::Of(*this).get<double>();
}

std::string JsonValue::GetString() const {
    return LibraryAccess::Of(*this).get<std::string>();
}

std::int64_t JsonValue::GetInteger(std::int64_t min, std::int64_t max) const {
    const OrderedJson& json = LibraryAccess::Of(*this);
    std::int64_t value = 0;
    bool inRange = true;
    if (json.is_number_unsigned()) {
        const auto unsignedValue = json.get<std::uint64_t>();
        inRange = unsignedValue <= static_cast<std::uint64_t>(max);
        value = inRange ? static_cast<std::int64_t>(unsignedValue) : 0;
    } else if (json.is_number_integer()) {
        value = json.get<std::int64_t>();
    } else if (json.is_number_float()) {
        const double number = json.get<double>();
        if (number != std::floor(number)) ThrowType("an integer");
        inRange = number >= -9223372036854775808.0 && number < 9223372036854775808.0;
        value = inRange ? static_cast<std::int64_t>(number) : 0;
    } else {
        ThrowType("number");
    }
    if (!inRange || value < min || value > max)
        throw OrderedJson::out_of_range::create(406, "number out of range: " + json.dump(), &json);
    return value;
}

JsonValue JsonValue::Find(std::string_view name) const {
    const OrderedJson& json = LibraryAccess::Of(*this);
    const auto found = json.find(std::string(name));
    return found == json.end() ? JsonValue() : LibraryAccess::Wrap(*found);
}

std::size_t JsonValue::size() const {
    return LibraryAccess::Of(*this).size();
}

JsonValue JsonValue::At(std::size_t index) const {
    return LibraryAccess::Wrap(LibraryAccess::Of(*this).at(index));
}

void JsonValue::ThrowType(std::string_view expected) const {
    const OrderedJson& json = LibraryAccess::Of(*this);
    throw OrderedJson::type_error::create(
        302, "type must be " + std::string(expected) + ", but is " + json.type_name(), &json);
}

}  // namespace Quillmere
