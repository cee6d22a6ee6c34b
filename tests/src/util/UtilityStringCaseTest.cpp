/*
 * Checks string case conversion with tables of UTF-8 input and expected output, covering
 * whole-string, per-word, per-sentence and first-character modes. ConvertCase selects the mode
 * from an enum value, and several modes are also reached through their own functions. Results
 * depend on the current culture, which is shared state, so the last test switches it and puts it
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/util/CultureInfo.h"
#include "src/util/StringCaseUtility.h"

namespace Quillmere {
namespace {

using Cases = StringCaseUtility::StringCases;

// The two word modes differ at apostrophes: Capitalized starts a new word there ("It'S"), Title
// does not ("Dragon's"). Alternating begins with a capital at position 0 and InVeRsE with a small
// letter. The value 42 names no case and must return the text unchanged.
TEST(UtilityStringCase, ConvertCaseAppliesEachCase) {
    struct Case {
        Cases stringCase;
        std::string input;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Cases::lower, "HeLLo WORLD", "hello world"},
        {Cases::lower, "ÀÉÎ ΣΟΦΟΣ", "àéî σοφος"},
        {Cases::UPPER, "straße café", "STRASSE CAFÉ"},
        {Cases::Capitalized, "hELLO wORLD", "Hello World"},
        {Cases::Capitalized, "it's o'neil-smith 3rd_place", "It'S O'Neil-Smith 3rd_place"},
        {Cases::Capitalized, "élan vital", "Élan Vital"},
        {Cases::Title, "hELLO wORLD", "Hello World"},
        {Cases::Title, "the DRAGON's lair", "The Dragon's Lair"},
        {Cases::aLtErNaTiNg, "hello", "HeLlO"},
        {Cases::aLtErNaTiNg, "ééé", "ÉéÉ"},
        {Cases::InVeRsE, "hello", "hElLo"},
        {Cases::InVeRsE, "abc de", "aBc dE"},  // blanks take a position too
        {Cases::Sentences, "hello world. bye", "Hello world. Bye"},
        {Cases::Sentences, "WHAT?no!  yes: ok; DONE", "What?No!  Yes: Ok; Done"},
        {Cases::Sentences, "one.\t two", "One.Two"},
        {Cases::Sentences, "  lead. ", "  Lead. "},
        {Cases::FirstToUpper, "hello World", "Hello World"},
        {Cases::FirstToLower, "ABC", "aBC"},
        {Cases::FirstToLower, "Élan", "élan"},
        {static_cast<Cases>(42), "MiXeD", "MiXeD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FormatEnumName(c.stringCase)) + ": " + c.input);
        EXPECT_EQ(StringCaseUtility::ConvertCase(c.input, c.stringCase), c.expected);
    }
}

// Line breaks end sentences and stay: the next sentence starts on its own line.
TEST(UtilityStringCase, SentenceCaseKeepsLineBreaks) {
    EXPECT_EQ(StringCaseUtility::ToSentenceCase("line one.\nline two"), "Line one.\nLine two");
    // A line break ends a sentence even without punctuation, so c is raised after the blank line.
    // The carriage return and line feed pair survives intact.
    EXPECT_EQ(StringCaseUtility::ToSentenceCase("a;\r\nb\n\nc"), "A;\r\nB\n\nC");
}

// Empty input stays empty. Raising ß yields two letters, so the result can have more characters
// than the input; lowering it changes nothing.
TEST(UtilityStringCase, FirstCharacterChangesAlone) {
    struct Case {
        std::string input;
        std::string lower;
        std::string upper;
    };
    const std::vector<Case> cases = {
        {"", "", ""},
        {"A", "a", "A"},
        {"b", "b", "B"},
        {"PlayerDied", "playerDied", "PlayerDied"},
        {"levelUP", "levelUP", "LevelUP"},
        {"ßa", "ßa", "SSa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(StringCaseUtility::FirstCharToLower(c.input), c.lower);
        EXPECT_EQ(StringCaseUtility::FirstCharToUpper(c.input), c.upper);
    }
}

TEST(UtilityStringCase, NicifyVariableNameIsTitleCase) {
    EXPECT_EQ(StringCaseUtility::NicifyVariableName("max hEALTH"), "Max Health");
}

TEST(UtilityStringCase, CaseMappingFollowsTheCurrentCulture) {
    const CultureInfo& previous = CultureInfo::CurrentCulture();
    CultureInfo turkish = CultureInfo::InvariantCulture();
    // Only the name differs from the invariant culture, so it alone must select the Turkish
    // mapping, where small i becomes a dotted capital.
    turkish.name = "tr-TR";
    CultureInfo::SetCurrentCulture(turkish);
    const std::string upper = StringCaseUtility::ConvertCase("istanbul", Cases::UPPER);
    const std::string title = StringCaseUtility::ToTitleCase("izmir");
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    EXPECT_EQ(upper, "İSTANBUL");
    EXPECT_EQ(title, "İzmir");
    // The same input under the invariant culture gives a plain I, which shows that no mapping from
    // the Turkish run is kept.
    EXPECT_EQ(StringCaseUtility::ConvertCase("istanbul", Cases::UPPER), "ISTANBUL");
    CultureInfo::SetCurrentCulture(previous);
}

}  // namespace
}  // namespace Quillmere
