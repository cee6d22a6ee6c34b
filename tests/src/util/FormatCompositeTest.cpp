// Composite formatting: items, escapes, alignment, every malformation with its exception, and
// appending into a caller's buffer.

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "src/util/DateTime.h"
#include "src/util/Format.h"

namespace Quillmere {
namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(FormatCompositeTest, ItemsEscapesAndAlignment) {
    // Width is counted in UTF-16 units, not bytes: the accented letter is two bytes but one unit,
    // so width 4 adds three spaces, and the emoji is four bytes but two units, so width 3 adds
    // one. Spaces may follow the index or surround the width. Text ignores a numeric format such
    // as X4.
    const std::vector<Case> cases = {
        {"", {}, ""},
        {"plain text", {}, "plain text"},
        {"{{}}", {}, "{}"},
        {"{{{0}}}", {5}, "{5}"},
        {"}}{{0}}", {5}, "}{0}"},
        {"{0}{0}{1}", {"a", "b"}, "aab"},
        {"{1}-{0}", {"x", "y"}, "y-x"},
        {"{00}", {5}, "5"},
        {"{0,5}", {42}, "   42"},
        {"{0,-5}|", {42}, "42   |"},
        {"{0,6:F2}", {3.14159}, "  3.14"},
        {"{0,-8:0.0}|", {2.25}, "2.3     |"},
        {"{0 , 4 }", {7}, "   7"},
        {"{0 :0.0}", {7}, "7.0"},
        {"{0,0}", {7}, "7"},
        {"{0,3}", {"abcdef"}, "abcdef"},
        {"{0,4}", {"\xC3\xA9"}, "   \xC3\xA9"},
        {"{0,3}", {"\xF0\x9F\x98\x80"}, " \xF0\x9F\x98\x80"},
        {"{0:}", {5}, "5"},
        {"{0: 0 }", {5}, " 5 "},
        {"{0:X4}", {"text"}, "text"},
        {"HP {0:0}/{1:0}", {99.5f, 100.0f}, "HP 100/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, c.args), c.expected);
    }
}

// Inside an item's format "{{" and "}}" are single braces that belong to the format, so "F2}" is
// a custom pattern rather than "F2" followed by a brace.
TEST(FormatCompositeTest, DoubledBracesInsideAnItemFormatAreLiteral) {
    const DateTime morning(2024, 1, 2, 3, 4, 5);
    // Longer than the formatter's stack buffer for unescaped item formats.
    const std::string longFormat = std::string("{0:'").append(200, 'x').append("{{'0}");
    // Unescaping leaves a quoted run of 200 x and one brace, printed as it stands, and a 0 that
    // prints the 7.
    const std::string longExpected = std::string(200, 'x').append("{7");
    // In {{{0:0}}} the item starts after the escaped brace, its format is 0} and the last brace
    // closes it, so 5} follows the literal brace. Alignment counts the braces of the format too:
    // {5} is three wide and gets two spaces to reach 5.
    const std::vector<Case> cases = {
        {"{0:F2}}}", {1.5}, "F2}"},
        {"{0:X}}}", {255}, "X}"},
        {"{0:{{0}}}", {5}, "{5}"},
        {"{0:{{#}}}|{{{1}}}", {7, 8}, "{7}|{8}"},
        {"{0,5:{{0}}}", {5}, "  {5}"},
        {"{0:{{}}}", {"text"}, "text"},
        {"{{{0:0}}}", {5}, "{5}"},
        {"{0:HH}}mm}", {morning}, "03}04"},
        {longFormat.c_str(), {7}, longExpected.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, c.args), c.expected);
    }
}

TEST(FormatCompositeTest, MalformedFormatsThrowWithTheirMessages) {
    const char* bad = "Input string was not in a correct format.";
    const char* index =
        "Index (zero based) must be greater than or equal to zero and less than the size of the "
        "argument list.";
    // With two arguments, an index of 2 or more is reported before anything after it is parsed, so
    // {2: and {2,x} give the index message although they are malformed as well. {9 is different:
    // the text ends right after the digits, and that is reported first.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"{", bad},           {"}", bad},       {"a}b", bad},   {"{0}}", bad},
        {"{0", bad},          {"{0 ", bad},     {"{x}", bad},   {"{ 0}", bad},
        {"{-1}", bad},        {"{0 1}", bad},   {"{0,}", bad},  {"{0,-}", bad},
        {"{0,x}", bad},       {"{0,- 5}", bad}, {"{0,5", bad},  {"{0:F2", bad},
        {"{0:{}", bad},       {"{0;}", bad},    {"{}", bad},    {"{0,10000000}", bad},
        {"{0:}}", bad},       {"{0:a{b}", bad}, {"{0:{", bad},  {"{9", bad},
        {"{2}", index},       {"{10}", index},  {"{2:", index}, {"{2,x}", index},
        {"{1000000}", index},
    };
    const std::vector<FormatArg> args = {1, 2};
    for (const auto& [format, message] : cases) {
        SCOPED_TRACE(format);
        try {
            Format(format, args);
            ADD_FAILURE() << "no exception";
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(FormatCompositeTest, NullFormatIsAnArgumentNullException) {
    const char* format = nullptr;
    std::string out = "kept";
    for (auto call : std::vector<std::function<void()>>{
             [&] { Format(format, 1); },
             [&] { Format(CultureInfo::EnUS(), format, 1); },
             [&] { Format(format, std::span<const FormatArg>()); },
             [&] { FormatTo(out, format, 1); },
             [&] { FormatTo(out, CultureInfo::InvariantCulture(), format); },
         }) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            // The catch names the base class, so the cast confirms the precise type thrown.
            EXPECT_NE(dynamic_cast<const ArgumentNullException*>(&e), nullptr);
            EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'format')");
        }
    }
    EXPECT_EQ(out, "kept");
}

TEST(FormatCompositeTest, FormatToAppendsAndLeavesTheBufferAloneOnError) {
    std::string label = "HP: ";
    FormatTo(label, "{0:0}/{1:0}", 41.6f, 100);
    EXPECT_EQ(label, "HP: 42/100");

    // Each format has a valid item before its fault, so text may already be written when the error
    // is found; the caller's earlier content must come back exactly.
    for (const char* format : {"{0}{1}", "partial {0} then {", "{0,5} }"}) {
        SCOPED_TRACE(format);
        std::string out = "kept";
        EXPECT_THROW(FormatTo(out, format, 1), FormatException);
        EXPECT_EQ(out, "kept");
    }
}

TEST(FormatCompositeTest, ReusedBufferIsNotReallocated) {
    std::string label;
    label.reserve(64);
    // The pointer is taken after reserve, which may itself move the text. clear keeps the capacity
    // and the longest text is 14 characters, so a changed pointer would mean FormatTo had replaced
    // the buffer.
    const char* data = label.data();
    for (int hp = 0; hp < 100; ++hp) {
        label.clear();
        FormatTo(label, "{0,4:0}/{1:0} {2:F2}", hp + 0.5f, 100, hp / 3.0);
    }
    // The last pass has hp 99: 99.5 rounds to 100 and is padded to four, and 99 / 3 is 33.00.
    EXPECT_EQ(label, " 100/100 33.00");
    EXPECT_EQ(label.data(), data);
}

}  // namespace
}  // namespace Quillmere
