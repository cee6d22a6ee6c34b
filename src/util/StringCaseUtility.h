#pragma once
// Case conversions for labels and generated names. Text is UTF-8; case mapping is Unicode's full
// mapping in the current culture (so "straße" upper-cases to "STRASSE"), and "character" means a
// code point.

#include <string>
#include <string_view>

#include "src/util/EnumExtensions.h"

namespace Quillmere {

class StringCaseUtility {
public:
    enum class StringCases {
        lower = 0,
        UPPER = 1,
        Capitalized = 2,
        Title = 3,
        aLtErNaTiNg = 4,
        InVeRsE = 5,
        Sentences = 6,
        FirstToUpper = 7,
        FirstToLower = 8
    };

    // A value outside the enumeration gives `s` unchanged.
    static std::string ConvertCase(std::string_view s, StringCases stringCase);

    // The first character changed, the rest left as it is.
    static std::string FirstCharToLower(std::string_view s);
    static std::string FirstCharToUpper(std::string_view s);
    // Lower case, then every word character that starts a word upper-cased: after white space,
    // punctuation or an apostrophe ("it's" gives "It'S"). Word characters are letters,
    // non-spacing marks, decimal digits and connector punctuation.
    static std::string ToCapitalizeCase(std::string_view s);
    // The culture's title casing of the lower-cased text.
    static std::string ToTitleCase(std::string_view s);
    static std::string NicifyVariableName(std::string_view name) { return ToTitleCase(name); }
    // Characters at even positions upper-cased and the others lower-cased; the reverse with
    // `flip`.
    static std::string ToAlternateCase(std::string_view s, bool flip);
    // Lower case, with the first character of each sentence upper-cased. A sentence ends after
    // . : ! ? ; or a line break; its leading spaces are kept and other leading white space dropped.
    // Line breaks themselves always stay.
    static std::string ToSentenceCase(std::string_view text);
};

QUILL_ENUM(StringCaseUtility::StringCases, lower, UPPER, Capitalized, Title, aLtErNaTiNg, InVeRsE,
           Sentences, FirstToUpper, FirstToLower)

}  // namespace Quillmere
