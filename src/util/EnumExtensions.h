#pragma once
// Names and values of the framework's enumerations, declared once next to the type:
//
//     enum class Direction { Left = 0, Up = 1, Right = 2, Down = 3, Invalid = 4 };
//     QUILL_ENUM(Direction, Left, Up, Right, Down, Invalid)
//
// Use the macro at namespace scope: in the enumeration's own namespace, or for an enumeration
// nested in a class, in the namespace around the class (QUILL_ENUM(Outer::Kind, ...)). It gives
// the functions that text formatting and the record serialisers look up by argument-dependent
// lookup: FormatEnumName(e) ("" for a value without a name), ParseEnumName(text, e&) (false and
// `e` untouched for an unknown name) and EnumTypeName(e). EnumExtensions then reads the declared
// values, their names and their count, and works with flags.
//
// Values are kept in ascending value order, as flag operations read them. Two names for one value
// are allowed; the one declared first names it.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#define QUILL_ENUM(Type, ...)                                                                   \
    [[maybe_unused]] constexpr auto QuillEnumDeclaration(Type) {                                \
        using enum Type;                                                                        \
        return ::Quillmere::enum_detail::Declare(std::array{__VA_ARGS__}, #__VA_ARGS__, #Type); \
    }                                                                                           \
    [[maybe_unused]] inline std::string_view FormatEnumName(Type value) {                       \
        return ::Quillmere::EnumExtensions::GetName(value);                                     \
    }                                                                                           \
    [[maybe_unused]] inline bool ParseEnumName(std::string_view text, Type& value) {            \
        return ::Quillmere::EnumExtensions::TryParse(text, value);                              \
    }                                                                                           \
    [[maybe_unused]] constexpr std::string_view EnumTypeName(Type) {                            \
        return ::Quillmere::EnumExtensions::TypeName<Type>();                                   \
    }

namespace Quillmere {

namespace enum_detail {

template <typename E>
constexpr std::uint64_t Bits(E value) {
    using Underlying = std::underlying_type_t<E>;
    return static_cast<std::make_unsigned_t<Underlying>>(static_cast<Underlying>(value));
}

template <typename E, std::size_t N>
struct Declaration {
    std::array<E, N> values;  // ascending
    std::array<std::string_view, N> names;
    std::string_view typeName;
};

constexpr std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

template <typename E, std::size_t N>
constexpr Declaration<E, N> Declare(const std::array<E, N>& values, std::string_view list,
                                    std::string_view type) {
    Declaration<E, N> d{values, {}, type};
    std::size_t index = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size() && index < N; ++i) {
        if (i == list.size() || list[i] == ',') {
            d.names[index++] = Trim(list.substr(start, i - start));
            start = i + 1;
        }
    }
    // A stable insertion sort, so that the first declared of two aliases stays first.
    using Underlying = std::underlying_type_t<E>;
    for (std::size_t i = 1; i < N; ++i) {
        for (std::size_t j = i; j > 0 && static_cast<Underlying>(d.values[j]) <
                                             static_cast<Underlying>(d.values[j - 1]);
             --j) {
            std::swap(d.values[j], d.values[j - 1]);
            std::swap(d.names[j], d.names[j - 1]);
        }
    }
    const std::size_t scope = d.typeName.rfind("::");
    if (scope != std::string_view::npos) d.typeName.remove_prefix(scope + 2);
    d.typeName = Trim(d.typeName);
    return d;
}

template <typename E>
inline constexpr auto kDeclaration = QuillEnumDeclaration(E{});

}  // namespace enum_detail

template <typename E>
concept DeclaredEnum = std::is_enum_v<E> && requires(E value) {
    QuillEnumDeclaration(value);
};

class EnumExtensions {
public:
    template <DeclaredEnum E>
    static constexpr int Count() {
        return static_cast<int>(enum_detail::kDeclaration<E>.values.size());
    }
    // In ascending value order.
    template <DeclaredEnum E>
    static constexpr std::span<const E> Values() {
        return enum_detail::kDeclaration<E>.values;
    }
    // Aligned with Values().
    template <DeclaredEnum E>
    static constexpr std::span<const std::string_view> Names() {
        return enum_detail::kDeclaration<E>.names;
    }
    template <DeclaredEnum E>
    static constexpr std::string_view TypeName() {
        return enum_detail::kDeclaration<E>.typeName;
    }

    template <DeclaredEnum E>
    static constexpr bool IsDefined(E value) {
        const std::span<const E> values = Values<E>();
        return std::ranges::find(values, value) != values.end();
    }
    // "" for a value that has no name.
    template <DeclaredEnum E>
    static constexpr std::string_view GetName(E value) {
        const auto& d = enum_detail::kDeclaration<E>;
        for (std::size_t i = 0; i < d.values.size(); ++i) {
            if (d.values[i] == value) return d.names[i];
        }
        return {};
    }
    // Exact, case-sensitive names; `value` is left alone when the name is unknown.
    template <DeclaredEnum E>
    static constexpr bool TryParse(std::string_view name, E& value) {
        const auto& d = enum_detail::kDeclaration<E>;
        for (std::size_t i = 0; i < d.names.size(); ++i) {
            if (d.names[i] == name) {
                value = d.values[i];
                return true;
            }
        }
        return false;
    }
    template <DeclaredEnum E>
    static constexpr E ToEnum(std::string_view s, E defaultValue) {
        E value = defaultValue;
        if (s.empty() || !TryParse(s, value)) return defaultValue;
        return value;
    }

    // The single-bit values, in order.
    template <DeclaredEnum E>
    static std::vector<E> GetFlagValues() {
        std::vector<E> flags;
        for (E value : Values<E>()) {
            if (std::has_single_bit(enum_detail::Bits(value)) &&
                (flags.empty() || flags.back() != value))
                flags.push_back(value);
        }
        return flags;
    }

    // The names of the single-bit values set in `value`, joined by ", ".
    template <DeclaredEnum E>
    static std::string FlagsToString(E value) {
        std::string text;
        const auto& d = enum_detail::kDeclaration<E>;
        const std::uint64_t bits = enum_detail::Bits(value);
        for (std::size_t i = 0; i < d.values.size(); ++i) {
            const std::uint64_t flag = enum_detail::Bits(d.values[i]);
            if (!std::has_single_bit(flag) || (bits & flag) == 0) continue;
            if (i > 0 && d.values[i - 1] == d.values[i]) continue;
            if (!text.empty()) text += ", ";
            text += d.names[i];
        }
        return text;
    }

    // The values among `values` whose bits make up `value` exactly, taken greedily from the
    // largest down, in ascending order; empty when they do not add up. A zero `value` gives the
    // zero value when `values` has one.
    template <DeclaredEnum E>
    static std::vector<E> GetFlags(E value, std::span<const E> values) {
        std::vector<E> sorted(values.begin(), values.end());
        std::ranges::stable_sort(sorted, {}, [](E e) { return enum_detail::Bits(e); });
        std::vector<E> found;
        std::uint64_t bits = enum_detail::Bits(value);
        if (bits == 0) {
            if (!sorted.empty() && enum_detail::Bits(sorted.front()) == 0)
                found.push_back(sorted.front());
            return found;
        }
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
            const std::uint64_t mask = enum_detail::Bits(*it);
            if (mask == 0 || (bits & mask) != mask) continue;
            found.push_back(*it);
            bits -= mask;
        }
        if (bits != 0) return {};
        std::ranges::reverse(found);
        return found;
    }
    template <DeclaredEnum E>
    static std::vector<E> GetFlags(E value) {
        return GetFlags(value, Values<E>());
    }
    template <DeclaredEnum E>
    static std::vector<E> GetIndividualFlags(E value) {
        const std::vector<E> flags = GetFlagValues<E>();
        return GetFlags(value, std::span<const E>(flags));
    }
};

}  // namespace Quillmere
