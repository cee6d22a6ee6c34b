/*
 * Checks what an enum gains from being declared with QUILL_ENUM: names, sorted values, parsing,
 * formatting, JSON reading and splitting into flags. Two local enums supply the awkward cases, one
 * with an alias, a combined value and shuffled order, the other unscoped with a negative value.
 * The Spawn record carries enum fields through the JSON reader. The tests share these types but no
 * mutable state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "src/util/Record.h"
#include "src/persistence/RecordJson.h"
#include "src/util/Direction.h"
#include "src/util/EnumExtensions.h"
#include "src/util/Format.h"
#include "src/util/StringCaseUtility.h"

namespace Quillmere {
namespace {

// Declared out of value order, with an alias and a combined value.
enum class Perk : unsigned {
    Shield = 4,
    None = 0,
    Speed = 1,
    Reach = 2,
    Haste = 1,
    Combo = 3,
    Rage = 8
};
QUILL_ENUM(Perk, Shield, None, Speed, Reach, Haste, Combo, Rage)

enum Legacy : int { Low = 10, High = -5 };
QUILL_ENUM(Legacy, Low, High)

struct Spawn {
    Direction facing = Direction::Invalid;
    std::vector<Direction> turns;
    QUILL_RECORD(Spawn, facing, turns)
};

TEST(UtilityEnumExtensions, DeclarationGivesNamesValuesAndCount) {
    EXPECT_EQ(EnumExtensions::Count<Direction>(), 5);
    EXPECT_EQ(EnumExtensions::Count<StringCaseUtility::StringCases>(), 9);
    const std::vector<Perk> perks(EnumExtensions::Values<Perk>().begin(),
                                  EnumExtensions::Values<Perk>().end());
    // Values come back in ascending order, not declaration order, and an alias keeps its own
    // entry. Speed and Haste are both 1 and compare equal, so this check cannot tell which of the
    // two comes first.
    EXPECT_EQ(perks, (std::vector<Perk>{Perk::None, Perk::Speed, Perk::Haste, Perk::Reach,
                                        Perk::Combo, Perk::Shield, Perk::Rage}));
    const std::vector<Legacy> legacy(EnumExtensions::Values<Legacy>().begin(),
                                     EnumExtensions::Values<Legacy>().end());
    // The order is signed: -5 sorts before 10.
    EXPECT_EQ(legacy, (std::vector<Legacy>{High, Low}));

    EXPECT_EQ(FormatEnumName(Direction::Down), "Down");
    EXPECT_EQ(FormatEnumName(StringCaseUtility::StringCases::aLtErNaTiNg), "aLtErNaTiNg");
    EXPECT_EQ(FormatEnumName(Perk::Haste), "Speed");  // the alias declared first names the value
    EXPECT_EQ(FormatEnumName(static_cast<Perk>(16)), "");
    EXPECT_EQ(EnumTypeName(Direction::Up), "Direction");
    EXPECT_EQ(EnumTypeName(StringCaseUtility::StringCases::UPPER), "StringCases");

    Perk parsed = Perk::None;
    EXPECT_TRUE(ParseEnumName("Haste", parsed));
    EXPECT_EQ(parsed, Perk::Speed);
    // Matching is case-sensitive, and a failed parse leaves the output as it was, so the next
    // check still sees the value from the successful parse.
    EXPECT_FALSE(ParseEnumName("haste", parsed));
    EXPECT_EQ(parsed, Perk::Speed);
}

TEST(UtilityEnumExtensions, NamesReachFormattingAndRecords) {
    // A value with no declared name is formatted as its number here, whereas FormatEnumName gives
    // an empty string for one.
    EXPECT_EQ(Format("{0} then {1}", Direction::Up, static_cast<Direction>(9)), "Up then 9");
    // An enum field accepts either a name or a number, even mixed within one array; the 2 reads as
    // Right.
    const Spawn spawn =
        RecordFromJson<Spawn>(R"({"facing": "Left", "turns": ["Up", 2]})");
    EXPECT_EQ(spawn.facing, Direction::Left);
    EXPECT_EQ(spawn.turns, (std::vector<Direction>{Direction::Up, Direction::Right}));
}

TEST(UtilityEnumExtensions, ToEnumFallsBackForEmptyOrUnknownNames) {
    EXPECT_EQ(EnumExtensions::ToEnum("Right", Direction::Invalid), Direction::Right);
    EXPECT_EQ(EnumExtensions::ToEnum("", Direction::Up), Direction::Up);
    EXPECT_EQ(EnumExtensions::ToEnum("right", Direction::Up), Direction::Up);
    EXPECT_EQ(EnumExtensions::ToEnum("High", Low), High);
}

TEST(UtilityEnumExtensions, FlagsToStringNamesSetSingleBits) {
    struct Case {
        Perk value;
        std::string expected;
    };
    // Names follow ascending bit order: 13 is 1 + 4 + 8, hence Speed, Shield, Rage. Combo covers
    // two bits, so it is spelled out as its parts, and 16 matches no declared bit.
    const std::vector<Case> cases = {
        {Perk::None, ""},
        {Perk::Combo, "Speed, Reach"},
        {static_cast<Perk>(13), "Speed, Shield, Rage"},
        {static_cast<Perk>(16), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.value));
        EXPECT_EQ(EnumExtensions::FlagsToString(c.value), c.expected);
    }
}

TEST(UtilityEnumExtensions, GetFlagsTakesLargestValuesFirstAndNeedsAnExactSum) {
    using Perks = std::vector<Perk>;
    struct Case {
        unsigned value;
        Perks all;
        Perks individual;
    };
    // A value is taken when all its bits are still present, and the result is listed in ascending
    // order. For 7, Rage does not fit, Shield leaves 3 and Combo leaves 0, giving Combo, Shield.
    // For 17, Speed leaves 16, which nothing covers, so the whole result is empty. Zero yields
    // None from GetFlags but nothing from GetIndividualFlags.
    const std::vector<Case> cases = {
        {0, {Perk::None}, {}},
        {1, {Perk::Speed}, {Perk::Speed}},
        {3, {Perk::Combo}, {Perk::Speed, Perk::Reach}},
        {7, {Perk::Combo, Perk::Shield}, {Perk::Speed, Perk::Reach, Perk::Shield}},
        {15,
         {Perk::Combo, Perk::Shield, Perk::Rage},
         {Perk::Speed, Perk::Reach, Perk::Shield, Perk::Rage}},
        {17, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(EnumExtensions::GetFlags(static_cast<Perk>(c.value)), c.all);
        EXPECT_EQ(EnumExtensions::GetIndividualFlags(static_cast<Perk>(c.value)), c.individual);
    }
    // Zero and the two-bit Combo are left out, and the bit shared by Speed and Haste appears once.
    EXPECT_EQ(EnumExtensions::GetFlagValues<Perk>(),
              (Perks{Perk::Speed, Perk::Reach, Perk::Shield, Perk::Rage}));
    // The candidates are deliberately unsorted, yet the result is ascending. Without Combo among
    // them, 11 splits into 1 + 2 + 8.
    const Perks chosen = {Perk::Rage, Perk::Speed, Perk::Reach};
    EXPECT_EQ(EnumExtensions::GetFlags(static_cast<Perk>(11), std::span<const Perk>(chosen)),
              (Perks{Perk::Speed, Perk::Reach, Perk::Rage}));
    EXPECT_EQ(EnumExtensions::GetFlags(static_cast<Perk>(4), std::span<const Perk>(chosen)),
              Perks{});
}

}  // namespace
}  // namespace Quillmere
