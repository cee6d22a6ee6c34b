#pragma once
// One argument of composite formatting. It refers to the caller's value the way a string_view
// does, so it lives only as long as the call it is made for; making one allocates nothing.
//
// Numbers go through NumberFormatter; bool writes "True"/"False"; char writes the character;
// text is written as it is (a format string on text, bool or char is ignored). Values with
// AppendTo(out, format, culture) (Decimal) append themselves with the item's format and culture,
// values with ToString(format, culture) (DateTime, TimeSpan) are written through it, values with
// only ToString() through that. An enumeration writes its number, or its name when a
// FormatEnumName(E) found by argument-dependent lookup gives one:
//
//     std::string_view FormatEnumName(Phase phase);  // next to `enum class Phase`; "" = no name

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "src/util/CultureInfo.h"
#include "src/util/FormatException.h"
#include "src/util/NumberFormatter.h"

namespace Quillmere {

namespace detail {

template <typename T>
concept AppendFormattable = requires(const T& value, std::string& out, std::string_view format,
                                     const CultureInfo& culture) {
    value.AppendTo(out, format, culture);
};

template <typename T>
concept CultureFormattable = requires(const T& value, std::string_view format,
                                      const CultureInfo& culture) {
    { value.ToString(format, culture) } -> std::convertible_to<std::string>;
};

template <typename T>
concept PlainFormattable =
    !AppendFormattable<T> && !CultureFormattable<T> && requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { FormatEnumName(value) } -> std::convertible_to<std::string_view>;
};

}  // namespace detail

class FormatArg {
public:
    template <FormattableNumber T>
    FormatArg(T value) {
        if constexpr (std::same_as<T, float>) {
            kind_ = Kind::Single;
            value_.f = value;
        } else if constexpr (std::same_as<T, double>) {
            kind_ = Kind::Double;
            value_.d = value;
        } else {
            kind_ = std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned;
            value_.bits = static_cast<std::uint64_t>(value);
            if constexpr (std::is_signed_v<T>)
                value_.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
            width_ = sizeof(T);
        }
    }

    // Templates, so that pointers do not slip in as bool and numbers not as char.
    template <std::same_as<bool> T>
    FormatArg(T value) : kind_(Kind::Boolean) {
        value_.b = value;
    }
    template <std::same_as<char> T>
    FormatArg(T value) : kind_(Kind::Character) {
        value_.c = value;
    }

    // A null pointer writes nothing, as a null argument does.
    FormatArg(const char* text) : kind_(Kind::Text) {
        value_.text = {text, text ? std::char_traits<char>::length(text) : 0};
    }
    FormatArg(std::string_view text) : kind_(Kind::Text) {
        value_.text = {text.data(), text.size()};
    }
    FormatArg(const std::string& text) : FormatArg(std::string_view(text)) {}

    template <typename E>
    requires std::is_enum_v<E> FormatArg(E value) : kind_(Kind::Enumeration), width_(sizeof(E)) {
        using Underlying = std::underlying_type_t<E>;
        enumSigned_ = std::is_signed_v<Underlying>;
        value_.enumeration.bits =
            enumSigned_ ? static_cast<std::uint64_t>(
                              static_cast<std::int64_t>(static_cast<Underlying>(value)))
                        : static_cast<std::uint64_t>(value);
        value_.enumeration.name = nullptr;
        if constexpr (detail::NamedEnum<E>) value_.enumeration.name = &AppendEnumName<E>;
    }

    template <typename T>
    requires detail::AppendFormattable<T> || detail::CultureFormattable<T> ||
        detail::PlainFormattable<T>
        FormatArg(const T& value) : kind_(Kind::Object) {
        value_.object = {&value, &AppendObject<T>};
    }

    // Appends the value written with an item's format string; a format the value rejects throws
    // FormatException.
    void AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const;

private:
    enum class Kind : std::uint8_t {
        Signed,
        Unsigned,
        Single,
        Double,
        Boolean,
        Character,
        Text,
        Enumeration,
        Object
    };
    using ObjectWriter = void (*)(std::string&, const void*, std::string_view, const CultureInfo&);
    using EnumNamer = bool (*)(std::string&, std::uint64_t);

    template <typename T>
    static void AppendObject(std::string& out, const void* object, std::string_view format,
                             const CultureInfo& culture) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (detail::AppendFormattable<T>) {
            value.AppendTo(out, format, culture);
        } else if constexpr (detail::CultureFormattable<T>) {
            // A value's own format errors are format errors of the composite text.
            try {
                out += value.ToString(format, culture);
            } catch (const std::invalid_argument& error) {
                throw FormatException(error.what());
            }
        } else {
            out += value.ToString();
        }
    }

    template <typename E>
    static bool AppendEnumName(std::string& out, std::uint64_t bits) {
        using Underlying = std::underlying_type_t<E>;
        auto&& name = FormatEnumName(static_cast<E>(static_cast<Underlying>(bits)));
        const std::string_view text(name);
        if (text.empty()) return false;
        out += text;
        return true;
    }

    void AppendEnumeration(std::string& out, std::string_view format,
                           const CultureInfo& culture) const;

    struct Text {
        const char* data;
        std::size_t size;
    };
    struct Object {
        const void* value;
        ObjectWriter append;
    };
    struct Enumeration {
        std::uint64_t bits;
        EnumNamer name;
    };
    union Value {
        std::uint64_t bits;
        float f;
        double d;
        bool b;
        char c;
        Text text;
        Object object;
        Enumeration enumeration;
    };

    Value value_;
    Kind kind_;
    std::uint8_t width_ = 0;  // integers and enumerations: the size of their type
    bool enumSigned_ = false;
};

}  // namespace Quillmere
