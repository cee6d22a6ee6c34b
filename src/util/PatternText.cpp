/*
 * Writes padded numbers and measures or copies pieces of a pattern, returning lengths that let a
 * caller step past them.
 */
#include "src/util/PatternText.h"

#include "src/util/FormatException.h"

namespace Quillmere::detail {

void AppendNumber(std::string& out, std::int64_t value, int minDigits) {
    char digits[24];
    int count = 0;
    // Digits arrive lowest first and are written out backwards below; the body runs once even for
    // zero.
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < minDigits; ++i) out += '0';
    while (count > 0) out += digits[--count];
}

int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return int(end - pos);
}

void BadFormat(std::string_view, const char*) { throw FormatException(FormatException::kBadFormat); }

std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t pos) {
    const char quote = format[pos];
    std::size_t i = pos + 1;
    for (; i < format.size() && format[i] != quote; ++i) {
        if (format[i] == '\\') {
            // The character after a backslash is copied as it is, even a quote.
            if (++i == format.size()) break;
        }
        out += format[i];
    }
    if (i >= format.size()) BadFormat(format, "unterminated quoted text");
    // Counts both quotes and any backslashes, so 'at' gives 4.
    return i - pos + 1;
}

}  // namespace Quillmere::detail
