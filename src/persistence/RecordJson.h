#pragma once
// Records as JSON objects, for the legacy JSON save format: each field a member named like it;
// an absent optional is null; numbers as numbers (a float as its round-trip "R" text, which reads
// back as it, so 0.1f gives 0.1), enumerations as their numbers (names are accepted when
// reading), dates in their XML schema form, vectors as arrays, nested records as objects.
//
// Reading keeps the default of every field the object does not name and ignores members it does
// not know. Malformed text, a member of the wrong type, a number that does not fit its field, or
// a value that is not an object throws the JSON library's error (nlohmann::json::exception).
//
// RecordToJson orders members by name; RecordToOrderedJson keeps the declaration order.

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

#include "src/persistence/JsonDocument.h"
#include "src/persistence/JsonValue.h"
#include "src/persistence/JsonWriter.h"
#include "src/persistence/XmlUtility.h"
#include "src/util/CultureInfo.h"
#include "src/util/DateTime.h"
#include "src/util/NumberFormatter.h"
#include "src/util/Record.h"

namespace Quillmere {

namespace json_detail {

template <typename T>
void ToJson(JsonWriter& out, const T& value) {
    if constexpr (xml_detail::IsOptional<T>::value) {
        if (value)
            ToJson(out, *value);
        else
            out.Null();
    } else if constexpr (std::same_as<T, std::string>) {
        out.String(value);
    } else if constexpr (std::same_as<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::same_as<T, int> || std::same_as<T, std::int64_t>) {
        out.Int(value);
    } else if constexpr (std::same_as<T, double>) {
        out.Double(value);
    } else if constexpr (std::same_as<T, float>) {
        if (!std::isfinite(value)) {
            out.Double(double(value));
            return;
        }
        const std::string text = ToString(value, "R", CultureInfo::InvariantCulture());
        double widened = value;
        std::from_chars(text.data(), text.data() + text.size(), widened);
        out.Double(widened);
    } else if constexpr (std::same_as<T, DateTime>) {
        out.String(value.ToXmlString());
    } else if constexpr (std::is_enum_v<T>) {
        out.Int(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (Record<T>) {
        out.BeginObject();
        ForEachRecordField(value, [&](std::string_view name, const auto& field) {
            out.Key(name);
            ToJson(out, field);
        });
        out.EndObject();
    } else if constexpr (xml_detail::IsVector<T>::value) {
        out.BeginArray();
        for (const auto& item : value)
            ToJson(out, item);
        out.EndArray();
    } else {
        static_assert(xml_detail::kDependentFalse<T>, "type without a JSON form");
    }
}

template <typename T>
void FromJson(const JsonValue& json, T& value) {
    if constexpr (xml_detail::IsOptional<T>::value) {
        if (json.isNull()) {
            value.reset();
        } else {
            typename T::value_type inner{};
            FromJson(json, inner);
            value = std::move(inner);
        }
    } else if constexpr (std::same_as<T, std::string>) {
        if (json.isNull())
            value.clear();
        else if (json.isString())
            value = json.GetString();
        else
            json.ThrowType("string");
    } else if constexpr (std::same_as<T, bool>) {
        if (!json.isBoolean()) json.ThrowType("boolean");
        value = json.GetBoolean();
    } else if constexpr (std::same_as<T, int> || std::same_as<T, std::int64_t>) {
        value = static_cast<T>(
            json.GetInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        if (!json.isNumber()) json.ThrowType("number");
        value = static_cast<T>(json.GetDouble());
    } else if constexpr (std::same_as<T, DateTime>) {
        if (!json.isString()) json.ThrowType("string");
        const std::optional<DateTime> parsed = DateTime::ParseXml(json.GetString());
        if (!parsed) json.ThrowType("a date");
        value = *parsed;
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        if (json.isString()) {
            if constexpr (requires(T parsed) {
                              {
                                  ParseEnumName(std::string_view(), parsed)
                                  } -> std::convertible_to<bool>;
                          }) {
                T parsed{};
                if (!ParseEnumName(std::string_view(json.GetString()), parsed))
                    json.ThrowType("a name of the enumeration");
                value = parsed;
            } else {
                json.ThrowType("number");
            }
        } else {
            value = static_cast<T>(
                json.GetInteger(std::int64_t(std::numeric_limits<Underlying>::min()),
                                std::int64_t(std::numeric_limits<Underlying>::max())));
        }
    } else if constexpr (Record<T>) {
        value = T{};
        if (json.isNull()) return;
        if (!json.isObject()) json.ThrowType("object");
        ForEachRecordField(value, [&](std::string_view name, auto& field) {
            if (const JsonValue found = json.Find(name)) FromJson(found, field);
        });
    } else if constexpr (xml_detail::IsVector<T>::value) {
        value.clear();
        if (json.isNull()) return;
        if (!json.isArray()) json.ThrowType("array");
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            FromJson(json.At(i), item);
            value.push_back(std::move(item));
        }
    } else {
        static_assert(xml_detail::kDependentFalse<T>, "type without a JSON form");
    }
}

template <typename T>
std::string ToText(const T& record, JsonWriter::MemberOrder order) {
    JsonWriter out(order);
    ToJson(out, record);
    return out.Dump();
}

}  // namespace json_detail

template <typename T>
std::string RecordToJson(const T& record) {
    return json_detail::ToText(record, JsonWriter::MemberOrder::ByName);
}

template <typename T>
std::string RecordToOrderedJson(const T& record) {
    return json_detail::ToText(record, JsonWriter::MemberOrder::AsWritten);
}

// Reads a record from a value of a document (a member of a larger one, say).
template <typename T>
T RecordFromJson(const JsonValue& json) {
    if (!json.isObject()) json.ThrowType("object");
    T record{};
    json_detail::FromJson(json, record);
    return record;
}

template <typename T>
T RecordFromJson(std::string_view text) {
    const JsonDocument document(text);
    return RecordFromJson<T>(document.root());
}

}  // namespace Quillmere
