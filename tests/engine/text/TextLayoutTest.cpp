/*
 * Checks measuring, line breaking, alignment, truncation, best fit and scaling of laid-out text.
 * The tests mostly compare measurements with each other, or with the rectangle from Area(), so
 * that few expectations depend on the exact shapes in the font. A typical test changes the
 * settings, calls Generate, and then reads the generator's line and character records, which
 * describe that latest layout. Tolerances allow for rounding and for the margin that quads keep
 * round the ink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "tests/engine/text/TextFixture.h"

namespace {

using namespace engine;
using quill::test::BoundsOf;
using TextLayout = quill::test::TextFixture;

TEST_F(TextLayout, WiderTextMeasuresWiderAndMoreLinesMeasureTaller) {
    EXPECT_LT(Width("iiii"), Width("WWWW"));
    EXPECT_LT(Width("abc"), Width("abcdef"));
    // With several lines the widest one decides the width, and the break itself adds nothing.
    EXPECT_FLOAT_EQ(Width("ab\nabcdef"), Width("abcdef"));

    const float one = Height("a");
    const float two = Height("a\nb");
    const float three = Height("a\nb\nc");
    // lineHeight() is relative to the font size, so it is multiplied by the fixture's size of 20.
    EXPECT_NEAR(one, font->lineHeight() * 20, 0.5f);
    EXPECT_NEAR(two - one, three - two, 0.01f);
    EXPECT_NEAR(two - one, font->lineHeight() * 20, 0.5f);

    settings.lineSpacing = 2;
    // Spacing scales the step from one line to the next, not the height of the first line, which
    // is why the single line is subtracted.
    EXPECT_NEAR(Height("a\nb") - Height("a"), 2 * (two - one), 0.5f);
    settings.lineSpacing = 1;
    settings.fontSize = 40;
    const float big = Width("abcdef");
    settings.fontSize = 20;
    EXPECT_NEAR(big, 2 * Width("abcdef"), 1.0f);
}

TEST_F(TextLayout, KerningTightensPairsThatTheFontKerns) {
    // The half unit makes sure that the difference is real kerning and not rounding. HH is the
    // control, a pair whose width is just the sum of its parts.
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.5f);
    EXPECT_NEAR(Width("HH"), 2 * Width("H"), 0.01f);
}

TEST_F(TextLayout, SpacesAndLineBreaksProduceNoQuads) {
    // Four letters with four vertices each.
    EXPECT_EQ(Generate("a b  c\nd").size(), 4u * 4);
    EXPECT_EQ(generator.lineCount(), 2);
    // The string has 8 characters, but the line break is left out of this count; the three spaces
    // are included.
    EXPECT_EQ(generator.characterCount(), 7);
    EXPECT_TRUE(Generate("").empty());
    EXPECT_EQ(generator.lineCount(), 0);
}

// Column and row serve twice: as the third in which the ink's centre must lie, and as the number
// of halves of the free space that lie before the block.
struct AnchorCase {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right third of the rectangle
    int row;     // 0 top, 1 middle, 2 bottom third
};

class TextAlignment : public quill::test::TextFixture,
                      public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAlignment, PlacesTheBlockInItsPartOfTheRectangle) {
    const AnchorCase c = GetParam();
    settings.alignment = c.anchor;
    settings.generationExtents = {600, 300};
    const Rect area = Area();
    const Rect ink = BoundsOf(Generate("Hg"));
    ASSERT_GT(ink.width, 0);
    // Quads keep a pixel of distance field round the ink for its smoothed edge.
    EXPECT_GE(ink.xMin(), area.xMin() - 1);
    EXPECT_LE(ink.xMax(), area.xMax() + 1);
    EXPECT_GE(ink.yMin(), area.yMin() - 1);
    EXPECT_LE(ink.yMax(), area.yMax() + 1);
    // Thirds are 200 wide here, so a centre 300 from the left gives 1.5, cut to column 1. Rows are
    // measured down from yMax because y points up.
    EXPECT_EQ(static_cast<int>((ink.center().x - area.xMin()) / (area.width / 3)), c.column);
    EXPECT_EQ(static_cast<int>((area.yMax() - ink.center().y) / (area.height / 3)), c.row);

    // The block, not just the ink, meets the edges it is anchored to.
    const Rect block = generator.rectExtents();
    // The free width is shared out by column: none, half or all of it lies to the left. A block 40
    // wide in 600 would start 0, 280 or 560 from the left edge.
    EXPECT_NEAR(block.xMin(), area.xMin() + (area.width - block.width) * c.column / 2, 1.0f);
    EXPECT_NEAR(block.yMax(), area.yMax() - (area.height - block.height) * c.row / 2, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0},
                                           AnchorCase{TextAnchor::UpperCenter, 1, 0},
                                           AnchorCase{TextAnchor::UpperRight, 2, 0},
                                           AnchorCase{TextAnchor::MiddleLeft, 0, 1},
                                           AnchorCase{TextAnchor::MiddleCenter, 1, 1},
                                           AnchorCase{TextAnchor::MiddleRight, 2, 1},
                                           AnchorCase{TextAnchor::LowerLeft, 0, 2},
                                           AnchorCase{TextAnchor::LowerCenter, 1, 2},
                                           AnchorCase{TextAnchor::LowerRight, 2, 2}));

// Moving the pivot from the middle to the lower left corner of the 400 by 200 rectangle shifts all
// output by half its size, 200 and 100.
TEST_F(TextLayout, OutputIsRelativeToThePivot) {
    settings.alignment = TextAnchor::MiddleCenter;
    const Rect centred = BoundsOf(Generate("Hello"));
    settings.pivot = {0, 0};
    const Rect cornered = BoundsOf(Generate("Hello"));
    EXPECT_NEAR(cornered.xMin() - centred.xMin(), 200, 1.0f);
    EXPECT_NEAR(cornered.yMin() - centred.yMin(), 100, 1.0f);
}

TEST_F(TextLayout, CentredLinesAreCentredEachOnTheirOwn) {
    settings.alignment = TextAnchor::UpperCenter;
    Generate("a\nmuch longer line");
    ASSERT_EQ(generator.lines().size(), 2u);
    const auto& chars = generator.characters();
    const float shortStart = chars[0].cursorPos.x;
    // Index 2 is the first letter of the second line, after the a and the line break.
    const float longStart = chars[2].cursorPos.x;
    // The pivot is in the middle of the rectangle, so a centred line starts at minus half its own
    // width.
    EXPECT_NEAR(shortStart, -Width("a") / 2, 1.0f);
    EXPECT_NEAR(longStart, -Width("much longer line") / 2, 1.0f);
}

// The checks below rely on this being ASCII, so that character indices are also byte offsets, and
// on single spaces between the words.
const std::string kSentence = "the quick brown fox jumps over the lazy dog and keeps on running";

TEST_F(TextLayout, WrapBreaksAtSpacesOnlyWhenTheNextWordWouldNotFit) {
    settings.generationExtents = {150, 400};
    const auto vertices = Generate(kSentence);
    const auto& lines = generator.lines();
    // Guards the loops below, which would prove little if the sentence had not wrapped.
    ASSERT_GT(lines.size(), 2u);
    const Rect ink = BoundsOf(vertices);
    EXPECT_GE(ink.xMin(), Area().xMin() - 1.5f);
    EXPECT_LE(ink.xMax(), Area().xMax() + 1.5f);

    std::vector<std::string> texts;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const int start = lines[l].startCharIdx;
        // A line ends where the next one starts, and the last one ends with the text.
        const int end = l + 1 < lines.size() ? lines[l + 1].startCharIdx : int(kSentence.size());
        if (start > 0) {
            // The space at a wrap belongs to the line before it, so a wrapped line starts directly
            // on a word.
            EXPECT_EQ(kSentence[start - 1], ' ') << "line " << l << " starts inside a word";
        }
        EXPECT_NE(kSentence[start], ' ');
        std::string text = kSentence.substr(start, end - start);
        // Trailing spaces are stripped before measuring, since only the words have to fit into the
        // width.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        EXPECT_LE(Width(text), 150.0f) << text;
        texts.push_back(text);
    }
    // The other half of the rule: a line may not break early. Each line joined with the first word
    // of the next must be wider than 150, which works because Width measures without wrapping.
    for (std::size_t l = 0; l + 1 < texts.size(); ++l) {
        const std::string firstWord = texts[l + 1].substr(0, texts[l + 1].find(' '));
        EXPECT_GT(Width(texts[l] + " " + firstWord), 150.0f) << "could have stayed: " << firstWord;
    }
    const auto letters =
        std::count_if(kSentence.begin(), kSentence.end(), [](char c) { return c != ' '; });
    EXPECT_EQ(vertices.size() / 4, static_cast<std::size_t>(letters)) << "every letter is drawn";
}

TEST_F(TextLayout, AWordLongerThanTheLineBreaksBetweenCharacters) {
    settings.generationExtents = {100, 400};
    const auto vertices = Generate("abcdefghijklmnopqrstuvwxyz");
    EXPECT_GT(generator.lineCount(), 2);
    // All 26 letters are still drawn, so breaking inside a word loses none and adds no hyphen.
    EXPECT_EQ(vertices.size() / 4, 26u);
    const Rect ink = BoundsOf(vertices);
    EXPECT_LE(ink.xMax(), Area().xMax() + 1.5f);
    EXPECT_GE(ink.xMin(), Area().xMin() - 1.5f);
}

// A line takes at least one character even when that is too wide; otherwise the layout could not
// move on. The second W then goes to a line of its own.
TEST_F(TextLayout, ASingleCharacterWiderThanTheLineStaysOnItsLine) {
    settings.generationExtents = {5, 400};
    settings.fontSize = 40;
    const auto one = Generate("W");
    EXPECT_EQ(generator.lineCount(), 1);
    EXPECT_EQ(one.size(), 4u);
    EXPECT_GT(BoundsOf(one).width, 5.0f);
    Generate("WW");
    EXPECT_EQ(generator.lineCount(), 2);
}

TEST_F(TextLayout, OverflowKeepsLinesWhole) {
    settings.generationExtents = {150, 400};
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    const auto vertices = Generate(kSentence);
    EXPECT_EQ(generator.lineCount(), 1);
    EXPECT_GT(BoundsOf(vertices).width, 150.0f);
}

TEST_F(TextLayout, TruncateDropsTheLinesThatDoNotFit) {
    // Room for exactly two lines, with one unit of slack so that rounding does not drop the
    // second.
    settings.generationExtents = {400, Height("a\nb") + 1};
    const auto kept = Generate("a\nb\nc\nd");
    EXPECT_EQ(generator.lineCount(), 2);
    EXPECT_EQ(kept.size(), 2u * 4);
    // The total still includes the letters of dropped lines, without the breaks, while the visible
    // count covers only the two kept.
    EXPECT_EQ(generator.characterCount(), 4);
    EXPECT_EQ(generator.characterCountVisible(), 2);
    const Rect ink = BoundsOf(kept);
    EXPECT_GE(ink.yMin(), Area().yMin());
    EXPECT_LE(ink.yMax(), Area().yMax());

    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Generate("a\nb\nc\nd").size(), 4u * 4);
    EXPECT_EQ(generator.characterCountVisible(), 4);

    settings.verticalOverflow = VerticalWrapMode::Truncate;
    // A height of 5 is less than one line at size 20, so even the first line is dropped.
    settings.generationExtents = {400, 5};
    EXPECT_TRUE(Generate("a").empty()) << "not even one line fits";
}

TEST_F(TextLayout, TruncateAppliesToWrappedLinesToo) {
    settings.generationExtents = {150, Height("a\nb\nc") + 1};
    Generate(kSentence);
    EXPECT_EQ(generator.lineCount(), 3);
    // Wrapping comes first and truncation then works on the resulting lines, so part of the
    // sentence is cut although it has no line break.
    EXPECT_LT(generator.characterCountVisible(), generator.characterCount());
}

TEST_F(TextLayout, BestFitChoosesTheLargestSizeThatFits) {
    settings.generationExtents = {200, 60};
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 4;
    settings.resizeTextMaxSize = 60;
    Generate(kSentence);
    // The size must lie strictly between the limits; at either limit the check of the next larger
    // size would prove nothing about the search.
    const int chosen = generator.fontSizeUsedForBestFit();
    EXPECT_GT(chosen, 4);
    EXPECT_LT(chosen, 60);
    EXPECT_EQ(generator.characterCountVisible(), generator.characterCount());

    // Lays the text out at fixed sizes to confirm the choice: the chosen size shows all
    // characters, and one size larger loses some to truncation.
    settings.resizeTextForBestFit = false;
    settings.fontSize = chosen;
    Generate(kSentence);
    EXPECT_EQ(generator.characterCountVisible(), generator.characterCount()) << "fits";
    settings.fontSize = chosen + 1;
    Generate(kSentence);
    EXPECT_LT(generator.characterCountVisible(), generator.characterCount())
        << "one larger does not";

    settings.resizeTextForBestFit = true;
    settings.generationExtents = {400, 200};
    Generate("Hi");
    EXPECT_EQ(generator.fontSizeUsedForBestFit(), 60) << "short text takes the largest size";
    // When no size fits, the search still returns the minimum and does not go below it.
    settings.generationExtents = {1, 1};
    Generate(kSentence);
    EXPECT_EQ(generator.fontSizeUsedForBestFit(), 4) << "nothing fits: the smallest size";
}

TEST_F(TextLayout, ScaleFactorKeepsLocalUnitsAndSnapsToScreenPixels) {
    settings.alignment = TextAnchor::MiddleCenter;
    // Odd extents put the rectangle's left edge at -150.5, which is -376.25 screen pixels at a
    // scale of 2.5, so whole pixels do not come about by themselves.
    settings.generationExtents = {301, 101};
    const auto plain = quill::test::QuadsOf(Generate("Scale me"));
    settings.scaleFactor = 2.5f;
    const auto scaled = quill::test::QuadsOf(Generate("Scale me"));
    ASSERT_EQ(plain.size(), scaled.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(scaled[i].box.center().x, plain[i].box.center().x, 1.0f);
        EXPECT_NEAR(scaled[i].box.center().y, plain[i].box.center().y, 1.0f);
    }
    // Multiplying by the scale factor turns local units into screen pixels, where the start has to
    // be whole.
    const float start = generator.characters()[0].cursorPos.x * 2.5f;
    EXPECT_NEAR(start, std::round(start), 1e-3f) << "the line starts on a screen pixel";
    EXPECT_NEAR(Width("Scale me"), generator.rectExtents().width, 0.5f);
}

TEST_F(TextLayout, UnboundedAxesNeitherWrapNorTruncate) {
    // An extent of zero means no limit on that axis, unlike the small extents above, which wrap
    // and truncate. The block is then placed round the pivot, so its centre is at the origin.
    settings.generationExtents = {0, 0};
    settings.alignment = TextAnchor::MiddleCenter;
    const auto vertices = Generate(kSentence + "\nsecond line");
    EXPECT_EQ(generator.lineCount(), 2);
    const Rect block = generator.rectExtents();
    EXPECT_NEAR(block.center().x, 0, 1.0f);
    EXPECT_NEAR(block.center().y, 0, 1.0f);
    EXPECT_FALSE(vertices.empty());
}

TEST_F(TextLayout, WithoutAFontNothingIsGeneratedAndTheFaultIsLogged) {
    // The capture has to exist before Generate runs in order to see the message.
    LogCapture log;
    settings.font = nullptr;
    EXPECT_TRUE(Generate("text").empty());
    EXPECT_EQ(generator.lineCount(), 0);
    EXPECT_TRUE(log.Contains("no font"));
}

}  // namespace
