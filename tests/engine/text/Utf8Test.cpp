/*
 * Checks UTF-8 decoding against a table of well-formed and ill-formed byte strings, including that
 * the count of characters agrees with what decoding yields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"

namespace {

using engine::Utf8;

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // The loop has no step of its own: Next moves i past what it has read, also for bad input.
    for (std::size_t i = 0; i < text.size();)
        out.push_back(Utf8::Next(text, i));
    return out;
}

struct Case {
    const char* name;
    std::string input;
    std::u32string expected;
};

TEST(Utf8, DecodesWellFormedTextAndReplacesEachIllFormedSequence) {
    constexpr char32_t R = Utf8::kReplacement;
    // A cut-off but valid beginning such as E2 82 becomes one replacement. Where the second byte
    // is already not allowed after the first, as in E0 80 or ED A0, each byte is replaced
    // separately, hence three for three bytes.
    const std::vector<Case> cases = {
        {"ascii", "Az", U"Az"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", {U'a', R, U'z'}},
        {"invalid lead", "\xFF\xFE", {R, R}},
        {"truncated at end", "a\xE2\x82", {U'a', R}},
        {"truncated before ascii", "\xE2\x82z", {R, U'z'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"highest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.input), c.expected) << c.name;
        EXPECT_EQ(Utf8::Count(c.input), c.expected.size()) << c.name;
    }
}

}  // namespace
