#pragma once
// Composite formatting as .NET writes it: "{index[,alignment][:format]}" items filled from a list
// of arguments, "{{" and "}}" for literal braces. A positive alignment pads on the left, a
// negative one on the right, with spaces, counting UTF-16 code units as .NET does.
//
//     Format("{0,-6}|{1:F2}", "hp", 12.5f)        -> "hp    |12.50"
//     FormatTo(label, "{0:0}/{1:0}", hp, maxHp);   // appends; no allocation once `label` has grown
//
// A malformed format throws FormatException ("Input string was not in a correct format.", or the
// index-out-of-range text for an index beyond the arguments) and leaves `out` as it was; a null
// format throws ArgumentNullException. Without a culture the current culture is used.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "src/util/CultureInfo.h"
#include "src/util/FormatArg.h"
#include "src/util/FormatException.h"
#include "src/util/NumberFormatter.h"

namespace Quillmere {

template <typename... Args>
concept FormatArguments = (std::is_constructible_v<FormatArg, const Args&> && ...);

void FormatTo(std::string& out, const CultureInfo& culture, std::string_view format,
              std::span<const FormatArg> args);
std::string Format(const CultureInfo& culture, std::string_view format,
                   std::span<const FormatArg> args);

namespace detail {
std::string_view RequireFormat(const char* format);
}  // namespace detail

inline void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    FormatTo(out, CultureInfo::CurrentCulture(), format, args);
}
inline void FormatTo(std::string& out, const char* format, std::span<const FormatArg> args) {
    FormatTo(out, CultureInfo::CurrentCulture(), detail::RequireFormat(format), args);
}
inline void FormatTo(std::string& out, const CultureInfo& culture, const char* format,
                     std::span<const FormatArg> args) {
    FormatTo(out, culture, detail::RequireFormat(format), args);
}
inline std::string Format(std::string_view format, std::span<const FormatArg> args) {
    return Format(CultureInfo::CurrentCulture(), format, args);
}
inline std::string Format(const char* format, std::span<const FormatArg> args) {
    return Format(CultureInfo::CurrentCulture(), detail::RequireFormat(format), args);
}
inline std::string Format(const CultureInfo& culture, const char* format,
                          std::span<const FormatArg> args) {
    return Format(culture, detail::RequireFormat(format), args);
}

template <typename... Args>
requires FormatArguments<Args...>
void FormatTo(std::string& out, const CultureInfo& culture, std::string_view format,
              const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    FormatTo(out, culture, format, std::span<const FormatArg>(list));
}
template <typename... Args>
requires FormatArguments<Args...>
void FormatTo(std::string& out, const CultureInfo& culture, const char* format,
              const Args&... args) {
    FormatTo(out, culture, detail::RequireFormat(format), args...);
}
template <typename... Args>
requires FormatArguments<Args...>
void FormatTo(std::string& out, std::string_view format, const Args&... args) {
    FormatTo(out, CultureInfo::CurrentCulture(), format, args...);
}
template <typename... Args>
requires FormatArguments<Args...>
void FormatTo(std::string& out, const char* format, const Args&... args) {
    FormatTo(out, CultureInfo::CurrentCulture(), detail::RequireFormat(format), args...);
}

template <typename... Args>
requires FormatArguments<Args...> std::string Format(const CultureInfo& culture,
                                                     std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return Format(culture, format, std::span<const FormatArg>(list));
}
template <typename... Args>
requires FormatArguments<Args...> std::string Format(const CultureInfo& culture, const char* format,
                                                     const Args&... args) {
    return Format(culture, detail::RequireFormat(format), args...);
}
template <typename... Args>
requires FormatArguments<Args...> std::string Format(std::string_view format, const Args&... args) {
    return Format(CultureInfo::CurrentCulture(), format, args...);
}
template <typename... Args>
requires FormatArguments<Args...> std::string Format(const char* format, const Args&... args) {
    return Format(CultureInfo::CurrentCulture(), detail::RequireFormat(format), args...);
}

}  // namespace Quillmere
