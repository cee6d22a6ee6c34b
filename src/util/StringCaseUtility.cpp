/*
 * Changes the case of UTF-8 text by decoding it to UTF-16 in an ICU string, mapping it for the
 * current culture and encoding it again. ConvertCase just picks the conversion. The capitalizing
 * and sentence conversions lower the whole text, then walk it and upper-case chosen code points
 * through MapCodePoint, while the alternating one walks the text as given. The first-character
 * conversions split the bytes instead and decode just the leading part.
 */
#include "src/util/StringCaseUtility.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "src/util/CultureInfo.h"

namespace Quillmere {

namespace {

// A culture without a name, or with one ICU cannot parse as a language tag, maps by the root
// locale's language-neutral rules.
icu::Locale CurrentLocale() {
    const std::string& name = CultureInfo::CurrentCulture().name;
    if (name.empty()) return icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

icu::UnicodeString FromUtf8(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string ToUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

std::string Lower(std::string_view s, const icu::Locale& locale) {
    icu::UnicodeString u = FromUtf8(s);
    return ToUtf8(u.toLower(locale));
}

std::string Upper(std::string_view s, const icu::Locale& locale) {
    icu::UnicodeString u = FromUtf8(s);
    return ToUtf8(u.toUpper(locale));
}

// One code point of `u` at `index`, case-mapped on its own.
icu::UnicodeString MapCodePoint(const icu::UnicodeString& u, int32_t index, bool upper,
                                const icu::Locale& locale) {
    // The result can be longer than its source, as "ß" gives "SS", so callers append it whole but
    // advance by the source's length. Mapping alone also hides the neighbours: a capital sigma
    // becomes "σ" even at the end of a word.
    icu::UnicodeString c(u, index, U16_LENGTH(u.char32At(index)));
    return upper ? c.toUpper(locale) : c.toLower(locale);
}

// Digits count as part of a word, so capitalizing "3d model" gives "3d Model": the d follows a
// word character.
bool IsWordCharacter(UChar32 c) {
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_MN_MASK | U_GC_ND_MASK | U_GC_PC_MASK)) != 0;
}

// Each delimiter here must stay a single UTF-16 unit, because ToSentenceCase steps back by exactly
// one unit to find where the body ends.
bool EndsSentence(UChar32 c) {
    switch (c) {
        case '.':
        case ':':
        case '!':
        case '?':
        case ';':
        case '\n':
        case '\r':
            return true;
        default:
            return false;
    }
}

// The first code point of `s` case-mapped, the remaining bytes as they are.
std::string MapFirst(std::string_view s, bool upper) {
    if (s.empty()) return {};
    int32_t end = 0;
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), end, static_cast<int32_t>(s.size()), c);
    const icu::Locale locale = CurrentLocale();
    const std::string_view first = s.substr(0, static_cast<std::size_t>(end));
    std::string out = upper ? Upper(first, locale) : Lower(first, locale);
    out.append(s.substr(static_cast<std::size_t>(end)));
    return out;
}

}  // namespace

std::string StringCaseUtility::ConvertCase(std::string_view s, StringCases stringCase) {
    switch (stringCase) {
        case StringCases::lower:
            return Lower(s, CurrentLocale());
        case StringCases::UPPER:
            return Upper(s, CurrentLocale());
        case StringCases::Capitalized:
            return ToCapitalizeCase(s);
        case StringCases::Title:
            return ToTitleCase(s);
        case StringCases::aLtErNaTiNg:
            return ToAlternateCase(s, false);
        case StringCases::InVeRsE:
            return ToAlternateCase(s, true);
        case StringCases::Sentences:
            return ToSentenceCase(s);
        case StringCases::FirstToUpper:
            return FirstCharToUpper(s);
        case StringCases::FirstToLower:
            return FirstCharToLower(s);
    }
    return std::string(s);
}

std::string StringCaseUtility::FirstCharToLower(std::string_view s) {
    return MapFirst(s, false);
}

std::string StringCaseUtility::FirstCharToUpper(std::string_view s) {
    return MapFirst(s, true);
}

std::string StringCaseUtility::ToCapitalizeCase(std::string_view s) {
    const icu::Locale locale = CurrentLocale();
    icu::UnicodeString lowered = FromUtf8(s);
    lowered.toLower(locale);
    icu::UnicodeString out;
    bool afterWord = false;
    for (int32_t i = 0; i < lowered.length();) {
        const UChar32 c = lowered.char32At(i);
        const int32_t length = U16_LENGTH(c);
        const bool word = IsWordCharacter(c);
        if (word && !afterWord) {
            out.append(MapCodePoint(lowered, i, true, locale));
        } else {
            out.append(lowered, i, length);
        }
        afterWord = word;
        i += length;
    }
    return ToUtf8(out);
}

std::string StringCaseUtility::ToTitleCase(std::string_view s) {
    const icu::Locale locale = CurrentLocale();
    icu::UnicodeString u = FromUtf8(s);
    u.toLower(locale);
    // A null iterator makes ICU open its own for the locale. Its word boundaries do not split at
    // an inner apostrophe, so "it's" gives "It's" where ToCapitalizeCase gives "It'S".
    u.toTitle(nullptr, locale);
    return ToUtf8(u);
}

std::string StringCaseUtility::ToAlternateCase(std::string_view s, bool flip) {
    const icu::Locale locale = CurrentLocale();
    const icu::UnicodeString u = FromUtf8(s);
    icu::UnicodeString out;
    bool upper = !flip;
    for (int32_t i = 0; i < u.length(); i += U16_LENGTH(u.char32At(i))) {
        out.append(MapCodePoint(u, i, upper, locale));
        // Spaces and punctuation take a turn too: "ab cd" gives "Ab cD" without flip.
        upper = !upper;
    }
    return ToUtf8(out);
}

std::string StringCaseUtility::ToSentenceCase(std::string_view text) {
    const icu::Locale locale = CurrentLocale();
    icu::UnicodeString lowered = FromUtf8(text);
    lowered.toLower(locale);
    icu::UnicodeString out;
    const int32_t length = lowered.length();
    int32_t start = 0;
    while (start < length) {
        // The piece [start, end) ends just after its delimiter, or at the end of the text.
        int32_t end = start;
        bool delimited = false;
        // A delimiter closes the piece even inside an abbreviation, so "e.g. x" is cut into "e.",
        // "g." and " x" and gives "E.G. X".
        while (end < length && !delimited) {
            const UChar32 c = lowered.char32At(end);
            delimited = EndsSentence(c);
            end += U16_LENGTH(c);
        }
        // The delimiter is kept whatever it is: dropping a line break as leading white space
        // would join lines.
        const int32_t bodyEnd = delimited ? end - 1 : end;
        int32_t i = start;
        while (i < bodyEnd && lowered.charAt(i) == u' ') {
            out.append(u' ');
            ++i;
        }
        // Once the leading spaces are copied, the remaining white space is skipped, later spaces
        // included: a body of space, tab, space, "bye" gives " Bye".
        while (i < bodyEnd && u_isUWhiteSpace(lowered.char32At(i)))
            i += U16_LENGTH(lowered.char32At(i));
        if (i < bodyEnd) {
            const int32_t firstLength = U16_LENGTH(lowered.char32At(i));
            out.append(MapCodePoint(lowered, i, true, locale));
            i += firstLength;
        }
        // Copies the rest of the body with its delimiter. For the line feed of a CR LF pair the
        // body is empty and this copies the line feed alone.
        out.append(lowered, i, end - i);
        start = end;
    }
    return ToUtf8(out);
}

}  // namespace Quillmere
