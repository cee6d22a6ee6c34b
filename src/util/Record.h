#pragma once
// A record is a plain struct that lists its public fields once, in declaration order:
//
//     struct SaveDataWrapper {
//         std::optional<std::string> data;
//         int version = 0;
//         QUILL_RECORD(SaveDataWrapper, data, version)
//     };
//
// The macro gives the type name its XML root element carries, the field names, and references
// to the fields as a tuple, which is all the XML and JSON forms need. A record must be default
// constructible: reading starts from a default value and overwrites the fields it finds.
//
// Field types: std::string, bool, int, std::int64_t, float, double, DateTime, enumerations
// (written by name through FormatEnumName(e) and read back through ParseEnumName(text, e&), both
// found by argument-dependent lookup), nested records, std::vector of any of these, and
// std::optional of text, records and vectors (absent: left out of the XML, null in JSON).
// A vector of enumerations, or an enumeration as a dictionary key or value, also needs
// EnumTypeName(e) -> std::string_view: the name its item elements carry.

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#define QUILL_RECORD(Type, ...)                           \
    static constexpr std::string_view TypeName() {        \
        return #Type;                                     \
    }                                                     \
    static constexpr std::string_view RecordFieldList() { \
        return #__VA_ARGS__;                              \
    }                                                     \
    auto RecordFields() {                                 \
        return std::tie(__VA_ARGS__);                     \
    }                                                     \
    auto RecordFields() const {                           \
        return std::tie(__VA_ARGS__);                     \
    }

namespace Quillmere {

template <typename T>
concept Record = std::is_class_v<T> && std::default_initializable<T> && requires(const T& r) {
    { T::TypeName() } -> std::convertible_to<std::string_view>;
    { T::RecordFieldList() } -> std::convertible_to<std::string_view>;
    r.RecordFields();
};

namespace record_detail {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

constexpr std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitFieldNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    if constexpr (N > 0) {
        std::size_t index = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= list.size() && index < N; ++i) {
            if (i == list.size() || list[i] == ',') {
                names[index++] = Trim(list.substr(start, i - start));
                start = i + 1;
            }
        }
    }
    return names;
}

}  // namespace record_detail

template <Record T>
inline constexpr std::size_t RecordFieldCount =
    std::tuple_size_v<decltype(std::declval<const T&>().RecordFields())>;

// The field names in declaration order, as the macro lists them.
template <Record T>
constexpr std::array<std::string_view, RecordFieldCount<T>> RecordFieldNames() {
    return record_detail::SplitFieldNames<RecordFieldCount<T>>(T::RecordFieldList());
}

// Calls visit(name, field) for every field in declaration order; the field is a const reference
// for a const record and a mutable one otherwise.
template <typename R, typename Visit>
requires Record<std::remove_cvref_t<R>>
void ForEachRecordField(R&& record, Visit&& visit) {
    using T = std::remove_cvref_t<R>;
    static constexpr auto names = RecordFieldNames<T>();
    auto fields = record.RecordFields();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (visit(names[I], std::get<I>(fields)), ...);
    }
    (std::make_index_sequence<RecordFieldCount<T>>{});
}

}  // namespace Quillmere
