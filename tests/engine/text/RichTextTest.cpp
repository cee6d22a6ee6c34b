/*
 * Checks text layout through the quads it produces: markup tags for colour, bold, size and inline
 * pictures, then UTF-8 decoding and caret data. A test changes the fixture's settings, lays out a
 * string with Quads or Generate, and compares the colours, boxes and atlas coordinates that come
 * back. The shared generator reports counts, lines and caret positions of a finished layout, so
 * those checks follow the call they describe. InlineSprites extends the same fixture with a small
 * picture atlas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"
#include "tests/engine/text/TextFixture.h"

namespace {

using namespace engine;
using RichText = quill::test::TextFixture;

const Color32 kWhite{255, 255, 255, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

// Keeps one entry per quad in drawing order, so comparing whole vectors also catches a missing or
// an extra quad.
std::vector<Color32> ColorsOf(const std::vector<quill::test::Quad>& quads) {
    std::vector<Color32> colors;
    for (const auto& q : quads)
        colors.push_back(q.color);
    return colors;
}

TEST_F(RichText, ColourTagsColourExactlyTheirGlyphs) {
    settings.richText = true;
    EXPECT_EQ(ColorsOf(Quads("<color=#FF0000>ab</color>c")),
              (std::vector<Color32>{kRed, kRed, kWhite}));
    // Colours nest: closing the blue tag brings back the enclosing red for d, and closing that
    // brings back the label's white for e.
    EXPECT_EQ(ColorsOf(Quads("a<color=red>b<color=blue>c</color>d</color>e")),
              (std::vector<Color32>{kWhite, kRed, kBlue, kRed, kWhite}));
    // Eight hex digits put the alpha last, so 80 becomes 128.
    EXPECT_EQ(ColorsOf(Quads("<color=#0000FF80>x</color>")),
              (std::vector<Color32>{Color32{0, 0, 255, 128}}));
    // Refers to the layout just above: the x counts, the characters of its tags do not.
    EXPECT_EQ(generator.characterCount(), 1);

    // The tag replaces the label's red, green and blue but not its alpha: 0.5 of 255 is 127.5,
    // which is expected as 128.
    settings.color = Color(1, 1, 1, 0.5f);
    EXPECT_EQ(Quads("<color=red>x</color>").at(0).color, (Color32{255, 0, 0, 128}))
        << "the label's alpha fades its coloured parts too";
}

TEST_F(RichText, TagsThatAreUnknownUnclosedOrOffAreShownAsWritten) {
    struct Case {
        std::string_view text;
        bool rich;
        bool literal;  // every character written is drawn; otherwise only the x
    };
    // The literal cases cover a missing partner tag, an unknown name, bad or zero values, rich
    // text switched off and spaces inside the brackets. The last three are well formed, one with a
    // quoted value, so only the x remains.
    const std::vector<Case> cases = {
        {"<b>bold", true, true},
        {"plain</b>", true, true},
        {"<i>x</i>", true, true},
        {"<color=nonsense>x</color>", true, true},
        {"<size=big>x</size>", true, true},
        {"<size=0>x</size>", true, true},
        {"<color=#FF0000>x</color>", false, true},
        {"a < b > c", true, true},
        {"<b>x</b>", true, false},
        {"<size=30>x</size>", true, false},
        {"<color=\"red\">x</color>", true, false},
    };
    for (const Case& c : cases) {
        settings.richText = c.rich;
        // Spaces produce no quad and must be left out of the expected count: "a < b > c" has nine
        // characters but five quads. Counting bytes works because these strings are plain ASCII.
        const auto ink =
            std::count_if(c.text.begin(), c.text.end(), [](char ch) { return ch != ' '; });
        EXPECT_EQ(Quads(c.text).size(), c.literal ? static_cast<std::size_t>(ink) : 1u) << c.text;
    }
    settings.richText = true;
    // An unclosed tag must not colour what follows it either: eleven characters of tag and the x
    // make twelve white quads.
    EXPECT_EQ(ColorsOf(Quads("<color=red>x")), (std::vector<Color32>(12, kWhite)));
}

TEST_F(RichText, BoldAndSizeChangeOnlyTheirGlyphs) {
    settings.richText = true;
    EXPECT_GT(Width("<b>Wide</b>"), Width("Wide"));
    const auto quads = Quads("<size=40>A</size>A");
    ASSERT_EQ(quads.size(), 2u);
    // The tag gives an absolute size, so a ratio near two depends on the fixture's own font size
    // being about 20.
    EXPECT_NEAR(quads[0].box.height / quads[1].box.height, 2.0f, 0.15f);
    // Both texts have two lines, and only the first holds the large glyph, so the added height
    // comes from that line alone.
    EXPECT_GT(Height("<size=40>A</size>\nA"), Height("A\nA") + 15) << "the line grows with it";

    // The same letter at the same size should differ only in weight, so different atlas corners
    // mean that a separate glyph is used.
    const auto bold = Quads("<b>l</b>l");
    ASSERT_EQ(bold.size(), 2u);
    EXPECT_NE(bold[0].uvMin, bold[1].uvMin) << "bold has its own glyphs in the atlas";
}

TEST_F(RichText, ColourValuesParse) {
    Color32 c;
    // Hex digits may mix cases, and six of them leave the colour opaque.
    EXPECT_TRUE(TextMarkup::ParseColor("#12abEF", c));
    EXPECT_EQ(c, (Color32{0x12, 0xAB, 0xEF, 255}));
    EXPECT_TRUE(TextMarkup::ParseColor("orange", c));
    EXPECT_EQ(c, (Color32{255, 165, 0, 255}));
    // Five or seven digits and a digit beyond F are refused, and so is a capitalised name: colour
    // names are matched by case.
    for (const char* bad : {"#12345", "#1234567", "#GG0000", "Red", ""})
        EXPECT_FALSE(TextMarkup::ParseColor(bad, c)) << bad;
}

// An atlas with a square coin and a gem twice as wide as it is tall.
struct InlineSprites : RichText {
    // The fixture keeps the atlas alive for the whole test, because the settings are handed a raw
    // pointer to it.
    std::shared_ptr<SpriteAtlas> atlas = [] {
        auto a = std::make_shared<SpriteAtlas>(std::make_shared<Texture2D>(64, 32), "icons");
        a->Add("coin", Rect(0, 0, 16, 16));
        a->Add("gem", Rect(16, 0, 32, 16));
        return a;
    }();
    // Ascent and descent are fractions of the font size, so the product is in the same units as
    // the quad boxes.
    float LineHeight() const { return (font->ascent() + font->descent()) * settings.fontSize; }
};

TEST_F(InlineSprites, ASpriteTagDrawsItsPictureInTheLineAfterTheGlyphs) {
    settings.richText = true;
    settings.spriteAtlas = atlas.get();
    const auto vertices = Generate("<sprite=coin>12<sprite=\"gem\">");
    // Two digits at four vertices each put the first picture at index 8, although the coin comes
    // first in the text. Code that draws the two parts separately can split the list here.
    ASSERT_EQ(generator.firstSpriteVertex(), 8) << "the two digits come first";
    const auto quads = quill::test::QuadsOf(vertices);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(generator.characterCount(), 4) << "a picture counts as one character";

    // Pictures keep their text order among themselves, behind the two digit quads.
    const auto& coin = quads[2];
    const auto& gem = quads[3];
    EXPECT_EQ(coin.uvMin, Vector2(0, 0));
    // On the 64 by 32 texture the coin's 16 by 16 pixels reach 16/64 across and 16/32 up.
    EXPECT_EQ(coin.uvMax, Vector2(0.25f, 0.5f));
    EXPECT_EQ(gem.uvMin, Vector2(0.25f, 0));
    // The gem spans x from 16 to 48, hence 0.25 to 0.75.
    EXPECT_EQ(gem.uvMax, Vector2(0.75f, 0.5f));
    EXPECT_EQ(coin.color, kWhite);
    EXPECT_NEAR(coin.box.height, LineHeight(), 0.01f);
    EXPECT_NEAR(coin.box.width, LineHeight(), 0.01f);
    // A picture is scaled to the line height and keeps its proportions, so the 32 by 16 gem is
    // twice as wide as it is high.
    EXPECT_NEAR(gem.box.width, 2 * LineHeight(), 0.01f);
    EXPECT_LE(coin.box.xMax(), quads[0].box.xMin()) << "the coin stands before the 1";
    EXPECT_GE(gem.box.xMin(), quads[1].box.xMax()) << "the gem after the 2";
    // The square coin pushes b along by its own width, which is one line height.
    EXPECT_NEAR(Width("a<sprite=coin>b"), Width("ab") + LineHeight(), 1.5f);

    settings.color = Color(1, 0, 0, 0.5f);
    EXPECT_EQ(quill::test::QuadsOf(Generate("<sprite=coin>")).at(0).color,
              (Color32{255, 255, 255, 128}))
        << "a picture keeps its colours and fades with the label";
}

TEST_F(InlineSprites, ASpriteTagWithoutItsPictureIsShownAsWritten) {
    struct Case {
        std::string_view text;
        bool rich;
        bool withAtlas;
    };
    // In turn: a name the atlas lacks, no atlas, rich text off, a closing tag alone and a tag
    // without a name.
    for (const Case& c : {Case{"<sprite=star>", true, true}, Case{"<sprite=coin>", true, false},
                          Case{"<sprite=coin>", false, true}, Case{"</sprite>", true, true},
                          Case{"<sprite>", true, true}}) {
        settings.richText = c.rich;
        settings.spriteAtlas = c.withAtlas ? atlas.get() : nullptr;
        const auto vertices = Generate(c.text);
        // These strings are ASCII without spaces, so each byte gives one quad of four vertices.
        EXPECT_EQ(vertices.size(), 4 * c.text.size()) << c.text;
        // With no picture drawn, the first sprite index equals the end of the list: "<sprite>"
        // gives 32 for both.
        EXPECT_EQ(generator.firstSpriteVertex(), static_cast<int>(vertices.size())) << c.text;
    }
}

using Characters = quill::test::TextFixture;

TEST_F(Characters, MultibyteCharactersAreOneGlyphEach) {
    const auto quads = Quads("\xC3\xA9\xE2\x82\xAC");  // é€
    EXPECT_EQ(quads.size(), 2u);
    EXPECT_EQ(generator.characterCount(), 2);
    // Supplies the glyph shown for an absent character, which the two characters above must not
    // share.
    const auto missing = Quads("\xF4\x8F\xBF\xBF");  // U+10FFFF, which the font lacks
    ASSERT_EQ(missing.size(), 1u);
    for (const auto& q : quads)
        EXPECT_NE(q.uvMin, missing[0].uvMin) << "drawn with the font's own glyph";
}

TEST_F(Characters, InvalidUtf8DrawsTheReplacementGlyph) {
    // The comparisons below mean nothing unless the font has the replacement character itself.
    ASSERT_TRUE(font->HasCharacter(Utf8::kReplacement));
    const auto replacement = Quads("\xEF\xBF\xBD");
    ASSERT_EQ(replacement.size(), 1u);
    // FF cannot occur in UTF-8, and E2 82 is a three-byte character cut short; each becomes a
    // single replacement, giving four quads. The literal is split because b is a hex digit and
    // would otherwise join the escape before it.
    const auto quads = Quads(
        "a\xFF"
        "b\xE2\x82");
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[1].uvMin, replacement[0].uvMin);
    EXPECT_EQ(quads[3].uvMin, replacement[0].uvMin);
    EXPECT_NE(quads[0].uvMin, replacement[0].uvMin);
}

TEST_F(Characters, CaretPositionsFollowTheText) {
    // Upper left alignment ties the first caret and the first line's top to the edges of the area,
    // which the checks below rely on.
    settings.alignment = TextAnchor::UpperLeft;
    Generate("ab\ncd");
    const auto& chars = generator.characters();
    // The newline holds index 2, so c is at 3 and the end position at 5.
    ASSERT_EQ(chars.size(), 6u);  // five characters and the end
    EXPECT_LT(chars[0].cursorPos.x, chars[1].cursorPos.x);
    EXPECT_NEAR(chars[0].cursorPos.x, Area().xMin(), 0.5f);
    EXPECT_NEAR(chars[3].cursorPos.x, chars[0].cursorPos.x, 0.01f) << "c starts the second line";
    // The y axis points up, so a lower line has a smaller y.
    EXPECT_LT(chars[3].cursorPos.y, chars[0].cursorPos.y);
    EXPECT_NEAR(chars[5].cursorPos.x, chars[3].cursorPos.x + Width("cd"), 0.5f);
    ASSERT_EQ(generator.lines().size(), 2u);
    EXPECT_EQ(generator.lines()[1].startCharIdx, 3);
    EXPECT_NEAR(generator.lines()[0].topY, Area().yMax(), 0.5f);
}

}  // namespace
