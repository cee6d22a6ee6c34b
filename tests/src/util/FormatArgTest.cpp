// What each kind of argument writes in a format item: numbers, bool, characters, text, enums
// (numbered or named), values with their own ToString, and dates and durations.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "src/util/DateTime.h"
#include "src/util/Format.h"
#include "src/util/TimeSpan.h"

namespace arena_test {

enum class Phase { Intro, Fight, Outro };
// Format finds this by argument-dependent lookup, so the function has to stay in the enum's own
// namespace.
std::string_view FormatEnumName(Phase phase) {
    switch (phase) {
        case Phase::Intro:
            return "Intro";
        case Phase::Fight:
            return "Fight";
        default:
            return "";
    }
}

// The underlying type sets the hex width: Ground writes 02 from one byte, PlainLow FFFD from a
// short.
enum class Layer : std::uint8_t { Ground = 2, Air = 10 };
enum Plain : short { PlainLow = -3 };

// A name provider may hand back an owned string.
enum class Built { Alpha };
std::string FormatEnumName(Built) {
    return std::string("Al") + "pha";
}

struct Score {
    int points;
    std::string ToString() const { return std::to_string(points) + " pts"; }
};

}  // namespace arena_test

namespace Quillmere {
namespace {

using arena_test::Built;
using arena_test::Layer;
using arena_test::Phase;

TEST(FormatArgTest, ScalarsAndText) {
    const std::string owned = "owned";
    const std::string_view view = "view";
    const char* null = nullptr;
    // 'c' + 1 is promoted to int, so it writes the number 100 and not the letter d.
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}", true, false, 'c', 'c' + 1), "True|False|c|100");
    // Bool, character and text arguments ignore the item's format.
    EXPECT_EQ(Format("{0:X}|{1:0.0}|{2:D3}", true, 'z', "text"), "True|z|text");
    EXPECT_EQ(Format("{0}|{1}|{2}|[{3}]", owned, view, "literal", null), "owned|view|literal|[]");
    // signed char and unsigned char count as small integers, unlike plain char, which writes a
    // character.
    EXPECT_EQ(Format("{0}|{1}|{2:X}|{3}", static_cast<unsigned char>(200),
                     static_cast<signed char>(-5), static_cast<short>(-1), 7ull),
              "200|-5|FFFF|7");
    // 2.25 is exact in binary, so F1 rounds a true half away from zero to 2.3.
    EXPECT_EQ(Format("{0}|{1}|{2:F1}", 11.0000002f, 0.1 + 0.2, 2.25f), "11|0.3|2.3");
}

TEST(FormatArgTest, EnumsWriteTheirNameWhenTheyHaveOne) {
    EXPECT_EQ(Format("{0}|{1:G}|{2:f}", Phase::Fight, Phase::Intro, Phase::Fight),
              "Fight|Intro|Fight");
    EXPECT_EQ(Format("{0}", Phase::Outro), "2");  // the provider has no name for it
    EXPECT_EQ(Format("{0:D}|{1:x}", Phase::Fight, Phase::Fight), "1|00000001");
    EXPECT_EQ(Format("{0}|{1:X}", Layer::Air, Layer::Ground), "10|02");
    EXPECT_EQ(Format("{0}|{1:X}", arena_test::PlainLow, arena_test::PlainLow), "-3|FFFD");
    EXPECT_EQ(Format("{0}", Built::Alpha), "Alpha");
    // Enums accept just the one-letter specifiers named in the message, so N2 is rejected although
    // it would be valid for a plain int.
    try {
        Format("{0:N2}", Phase::Fight);
        ADD_FAILURE() << "no exception";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(),
                     "Format string can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or "
                     "\"d\".");
    }
}

TEST(FormatArgTest, ValuesWithToString) {
    // "12 pts" has six characters, so width 8 adds two spaces in front; the text after the colon
    // is ignored.
    EXPECT_EQ(Format("[{0,8}]|{0:ignored}", arena_test::Score{12}), "[  12 pts]|12 pts");
}

TEST(FormatArgTest, DatesAndDurationsTakeTheItemFormatAndCulture) {
    const DateTime date(2024, 3, 5, 14, 7, 9);
    const TimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm}", date), "2024-03-05 14:07");
    EXPECT_EQ(Format("{0}", date), date.ToString());
    // The culture given to Format reaches the date, both for its pattern letter and for its
    // default form.
    EXPECT_EQ(Format(CultureInfo::EnUS(), "{0:t}|{0}", date), "2:07 PM|3/5/2024 2:07:09 PM");
    // The g form is nine characters long here, hence three spaces for width 12.
    EXPECT_EQ(Format("{0}|{0:c}|{0,12:g}", span), "1.02:03:04|1.02:03:04|   1:2:03:04");
    EXPECT_THROW(Format("{0:Q}", date), FormatException);
    EXPECT_THROW(Format("{0:hh:mm?}", span), FormatException);
}

}  // namespace
}  // namespace Quillmere
