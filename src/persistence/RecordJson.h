#pragma once
// Records as JSON objects, for the legacy JSON save format: each field a member named like it;
// an absent optional is null; numbers as numbers (a float as its round-trip "R" text, which reads
// back as it, so 0.1f gives 0.1), enumerations as their numbers (names are accepted when
// reading), dates in their XML schema form, vectors as arrays, nested records as objects.
//
// Reading keeps the default of every field the object does not name and ignores members it does
// not know. A member of the wrong type, a number that does not fit its field, or a value that is
// not an object throws nlohmann::json::exception.
//
// nlohmann::json orders members by name; RecordToOrderedJson keeps the declaration order.

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/util/Record.h"
#include "src/persistence/XmlUtility.h"
#include "src/util/CultureInfo.h"
#include "src/util/DateTime.h"
#include "src/util/NumberFormatter.h"

namespace Quillmere {

namespace json_detail {

template <typename Json, typename T>
Json ToJson(const T& value) {
    if constexpr (xml_detail::IsOptional<T>::value) {
        return value ? ToJson<Json>(*value) : Json(nullptr);
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, bool> ||
                         std::same_as<T, int> || std::same_as<T, std::int64_t> ||
                         std::same_as<T, double>) {
        return Json(value);
    } else if constexpr (std::same_as<T, float>) {
        if (!std::isfinite(value)) return Json(double(value));
        const std::string text = ToString(value, "R", CultureInfo::InvariantCulture());
        double widened = value;
        std::from_chars(text.data(), text.data() + text.size(), widened);
        return Json(widened);
    } else if constexpr (std::same_as<T, DateTime>) {
        return Json(value.ToXmlString());
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        ForEachRecordField(value, [&](std::string_view name, const auto& field) {
            object[std::string(name)] = ToJson<Json>(field);
        });
        return object;
    } else if constexpr (xml_detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value)
            array.push_back(ToJson<Json>(item));
        return array;
    } else {
        static_assert(xml_detail::kDependentFalse<T>, "type without a JSON form");
    }
}

template <typename Json>
[[noreturn]] void ThrowType(const Json& json, std::string_view expected) {
    throw Json::type_error::create(
        302, "type must be " + std::string(expected) + ", but is " + json.type_name(), &json);
}

template <typename Json>
std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    bool inRange = true;
    if (json.is_number_unsigned()) {
        const auto unsignedValue = json.template get<std::uint64_t>();
        inRange = unsignedValue <= static_cast<std::uint64_t>(max);
        value = inRange ? static_cast<std::int64_t>(unsignedValue) : 0;
    } else if (json.is_number_integer()) {
        value = json.template get<std::int64_t>();
    } else if (json.is_number_float()) {
        const double number = json.template get<double>();
        if (number != std::floor(number)) ThrowType(json, "an integer");
        inRange = number >= -9223372036854775808.0 && number < 9223372036854775808.0;
        value = inRange ? static_cast<std::int64_t>(number) : 0;
    } else {
        ThrowType(json, "number");
    }
    if (!inRange || value < min || value > max)
        throw Json::out_of_range::create(406, "number out of range: " + json.dump(), &json);
    return value;
}

template <typename Json, typename T>
void FromJson(const Json& json, T& value) {
    if constexpr (xml_detail::IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner{};
            FromJson(json, inner);
            value = std::move(inner);
        }
    } else if constexpr (std::same_as<T, std::string>) {
        if (json.is_null())
            value.clear();
        else if (json.is_string())
            value = json.template get<std::string>();
        else
            ThrowType(json, "string");
    } else if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) ThrowType(json, "boolean");
        value = json.template get<bool>();
    } else if constexpr (std::same_as<T, int> || std::same_as<T, std::int64_t>) {
        value = static_cast<T>(
            ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        if (!json.is_number()) ThrowType(json, "number");
        value = static_cast<T>(json.template get<double>());
    } else if constexpr (std::same_as<T, DateTime>) {
        if (!json.is_string()) ThrowType(json, "string");
        const std::optional<DateTime> parsed = DateTime::ParseXml(json.template get<std::string>());
        if (!parsed) ThrowType(json, "a date");
        value = *parsed;
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        if (json.is_string()) {
            if constexpr (requires(T parsed) {
                              {
                                  ParseEnumName(std::string_view(), parsed)
                                  } -> std::convertible_to<bool>;
                          }) {
                T parsed{};
                if (!ParseEnumName(std::string_view(json.template get<std::string>()), parsed))
                    ThrowType(json, "a name of the enumeration");
                value = parsed;
            } else {
                ThrowType(json, "number");
            }
        } else {
            value = static_cast<T>(
                ReadInteger(json, std::int64_t(std::numeric_limits<Underlying>::min()),
                            std::int64_t(std::numeric_limits<Underlying>::max())));
        }
    } else if constexpr (Record<T>) {
        value = T{};
        if (json.is_null()) return;
        if (!json.is_object()) ThrowType(json, "object");
        ForEachRecordField(value, [&](std::string_view name, auto& field) {
            const auto found = json.find(std::string(name));
            if (found != json.end()) FromJson(*found, field);
        });
    } else if constexpr (xml_detail::IsVector<T>::value) {
        value.clear();
        if (json.is_null()) return;
        if (!json.is_array()) ThrowType(json, "array");
        for (const auto& element : json) {
            typename T::value_type item{};
            FromJson(element, item);
            value.push_back(std::move(item));
        }
    } else {
        static_assert(xml_detail::kDependentFalse<T>, "type without a JSON form");
    }
}

template <typename T, typename Json>
T RecordFromAnyJson(const Json& json) {
    if (!json.is_object()) ThrowType(json, "object");
    T record{};
    FromJson(json, record);
    return record;
}

}  // namespace json_detail

template <typename T>
nlohmann::json RecordToJson(const T& record) {
    return json_detail::ToJson<nlohmann::json>(record);
}

template <typename T>
nlohmann::ordered_json RecordToOrderedJson(const T& record) {
    return json_detail::ToJson<nlohmann::ordered_json>(record);
}

template <typename T>
T RecordFromJson(const nlohmann::json& json) {
    return json_detail::RecordFromAnyJson<T>(json);
}

template <typename T>
T RecordFromJson(const nlohmann::ordered_json& json) {
    return json_detail::RecordFromAnyJson<T>(json);
}

}  // namespace Quillmere
