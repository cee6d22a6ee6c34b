#pragma once
// Small pieces shared by the custom date-time and duration patterns.

#include <cstdint>
#include <string>
#include <string_view>

namespace Quillmere::detail {

// Appends a non-negative value with at least `minDigits` digits.
void AppendNumber(std::string& out, std::int64_t value, int minDigits);

// How many times the character at `pos` repeats from there ("yyyy" at 0 gives 4).
int RepeatCount(std::string_view format, std::size_t pos);

// Every malformed pattern raises the one format error; the reason is for the reader of the call.
[[noreturn]] void BadFormat(std::string_view format, const char* reason);

// Appends the quoted text that starts at the quote at `pos`; returns the characters consumed.
std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t pos);

}  // namespace Quillmere::detail
