/*
 * Tests loading a font, drawing its glyphs into the atlas and handling files that are damaged.
 * Glyphs are checked by laying out text with a TextGenerator, taking the quad it makes and reading
 * the atlas alpha under that quad's uvs. The damage tests read the default font's bytes, change
 * chosen fields and load the result from a file or from memory. They separate two outcomes: damage
 * to the file's structure gives no font at all, while one bad outline costs only that glyph.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"
#include "tests/engine/text/TextFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using quill::test::QuadsOf;

// Gives an empty vector if the file cannot be opened, so callers that cut or edit the bytes depend
// on the file being there.
std::vector<unsigned char> DefaultFontBytes() {
    std::ifstream in(Font::defaultFontPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font files store numbers with the highest byte first, so the bytes are combined by hand whatever
// the byte order of the machine. The caller must make sure that four bytes are left at this
// offset.
std::uint32_t ReadU32(const std::vector<unsigned char>& d, std::size_t at) {
    return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) |
           (std::uint32_t(d[at + 2]) << 8) | d[at + 3];
}

// The offset of a table's directory record, found by its tag.
std::size_t TableRecord(const std::vector<unsigned char>& d, const char* tag) {
    // The table count is a two byte number at offset 4. The records start at byte 12 and take 16
    // bytes each: the tag, then a checksum, the table's offset at +8 and its length at +12.
    const std::size_t count = (d[4] << 8) | d[5];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + i * 16;
        if (std::equal(tag, tag + 4, d.begin() + record)) return record;
    }
    // Zero means not found, which cannot be mistaken for a record because the first one is at 12.
    return 0;
}

// The atlas alpha under a uv, 0 to 255.
int AlphaAt(const Font& font, Vector2 uv) {
    // Scales the uv by the atlas size and drops the fraction: 0.5 across an atlas 512 wide reads
    // column 256.
    const Texture2D& atlas = *font.atlas();
    return atlas
        .GetPixel(static_cast<int>(uv.x * atlas.width()), static_cast<int>(uv.y * atlas.height()))
        .a;
}

TEST(Font, TheDefaultFontLoadsOnceWithADistanceFieldAtlas) {
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    // Compares the pointers, so the second call must return the same font and not an equal copy.
    EXPECT_EQ(font, Font::Default());
    EXPECT_TRUE(font->distanceField());
    ASSERT_NE(font->atlas(), nullptr);
    EXPECT_GT(font->ascent(), 0.5f);
    EXPECT_GT(font->descent(), 0.1f);
    EXPECT_TRUE(font->HasCharacter(U'A'));
    EXPECT_TRUE(font->HasCharacter(U'\u20AC'));
    EXPECT_FALSE(font->HasCharacter(U'\U0010FFFF'));
}

TEST(Font, GlyphsAreDrawnUprightAsDistancesAroundHalfAlpha) {
    const auto font = Font::Default();
    TextGenerationSettings settings;
    settings.font = font.get();
    settings.fontSize = 60;
    TextGenerator generator;
    std::vector<UIVertex> vertices;
    generator.Populate("L", settings, vertices);
    const auto quads = QuadsOf(vertices);
    ASSERT_EQ(quads.size(), 1u);
    // Turns fractions of the glyph's quad into an atlas uv, with (0, 0) at the bottom left, so the
    // checks do not depend on where the atlas placed the glyph. Alpha above 128 is inside the ink
    // and below it outside.
    const auto at = [&](float fx, float fy) {
        const Vector2 uv{quads[0].uvMin.x + (quads[0].uvMax.x - quads[0].uvMin.x) * fx,
                         quads[0].uvMin.y + (quads[0].uvMax.y - quads[0].uvMin.y) * fy};
        return AlphaAt(*font, uv);
    };
    EXPECT_GT(at(0.8f, 0.08f), 128) << "the foot of the L, bottom right";
    EXPECT_GT(at(0.15f, 0.8f), 128) << "its stem, top left";
    EXPECT_LT(at(0.8f, 0.8f), 128) << "empty, top right";
    EXPECT_LT(at(0.02f, 0.02f), 100) << "the edge of the quad lies outside the ink";
}

TEST(Font, UnknownCharactersUseTheMissingGlyph) {
    const auto font = Font::Default();
    const Font::Glyph& missing = font->GetGlyph(U'\U0010FFFF');
    EXPECT_EQ(missing.index, 0);
    EXPECT_TRUE(missing.visible) << "the missing glyph is drawn, not left blank";
    // Comparing addresses shows that unknown characters share one stored glyph instead of each
    // getting its own.
    EXPECT_EQ(&font->GetGlyph(U'\U000E0100'), &missing);
    EXPECT_NE(font->GetGlyph(U'A').index, 0);
}

TEST(Font, AFullAtlasGrowsKeepingItsGlyphsAndRaisesAtlasRebuilt) {
    // Loads a separate font, as the shared default may already hold glyphs from other tests and
    // its atlas should not be grown here.
    const auto font = Font::FromFile(Font::defaultFontPath());
    ASSERT_NE(font, nullptr);
    int rebuilt = 0;
    font->atlasRebuilt().AddListener([&] { ++rebuilt; });

    TextGenerationSettings settings;
    settings.font = font.get();
    settings.fontSize = 40;
    TextGenerator generator;
    std::vector<UIVertex> vertices;
    generator.Populate("A", settings, vertices);
    const auto before = QuadsOf(vertices).at(0);
    const Vector2 middle = (before.uvMin + before.uvMax) * 0.5f;
    const int alphaBefore = AlphaAt(*font, middle);
    const int width = font->atlas()->width();
    const int height = font->atlas()->height();
    EXPECT_EQ(rebuilt, 0);

    std::string many;
    // Encodes each letter as two UTF-8 bytes by hand: 0x410 becomes 0xD0 from its upper bits and
    // 0x90 from its lower six.
    for (char32_t c = 0x410; c < 0x450; ++c) {  // Cyrillic capitals and small letters
        many += static_cast<char>(0xC0 | (c >> 6));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    for (char c = '!'; c <= '~'; ++c)
        many += c;
    font->RequestCharacters(many);
    // Bold glyphs are stored apart from the regular ones, so this second request adds to the
    // demand on the atlas.
    font->RequestCharacters(many, FontStyle::Bold);
    EXPECT_GE(rebuilt, 1);
    EXPECT_GT(font->atlas()->width() * font->atlas()->height(), width * height);

    generator.Populate("A", settings, vertices);
    const auto after = QuadsOf(vertices).at(0);
    // The glyph keeps its size in texels while the atlas grows, so its uvs change. The alpha at
    // its middle and the width of its box must stay the same.
    EXPECT_NE(after.uvMax.x, before.uvMax.x) << "uvs follow the larger atlas";
    EXPECT_EQ(AlphaAt(*font, (after.uvMin + after.uvMax) * 0.5f), alphaBefore)
        << "the glyph kept its texels";
    EXPECT_EQ(after.box.width, before.box.width);
}

TEST(Font, MissingOrDamagedFilesGiveNoFontAndLogWhy) {
    quill::test::TempDir dir;
    {
        LogCapture log;
        EXPECT_EQ(Font::FromFile((dir / "absent.ttf").string()), nullptr);
        EXPECT_TRUE(log.Contains("absent.ttf"));
        EXPECT_FALSE(log.messages(LogType::Error).empty());
    }

    const std::vector<unsigned char> good = DefaultFontBytes();
    // Stops here if the font was not read, because the cases below cut and index into these bytes.
    ASSERT_GT(good.size(), 100000u);
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<unsigned char> noise(4096);
    for (auto& b : noise)
        b = static_cast<unsigned char>(random());

    // Pairs a name for failure messages with a function that builds the damaged bytes only when
    // its turn comes.
    struct Damage {
        const char* name;
        std::function<std::vector<unsigned char>()> bytes;
    };
    const std::vector<Damage> damages = {
        {"empty", [] { return std::vector<unsigned char>{}; }},
        {"noise", [&] { return noise; }},
        {"cut in half",
         [&] { return std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2); }},
        {"cut after the directory",
         [&] { return std::vector<unsigned char>(good.begin(), good.begin() + 400); }},
        {"glyph index past the outlines",
         [&] {
             auto d = good;
             const std::size_t glyf = TableRecord(d, "glyf");
             // Halves the length recorded for the outline table and writes it back highest byte
             // first. The outlines do not move, but those in the second half now lie past the
             // stated end.
             const std::uint32_t length = ReadU32(d, glyf + 12) / 2;
             for (int i = 0; i < 4; ++i)
                 d[glyf + 12 + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
             return d;
         }},
        {"character map outside the file",
         [&] {
             auto d = good;
             // Overwrites the table's offset with 0x7F7F7F7F, about two billion, far past the end
             // of the file.
             const std::size_t cmap = TableRecord(d, "cmap");
             for (int i = 0; i < 4; ++i)
                 d[cmap + 8 + i] = 0x7F;
             return d;
         }},
    };
    for (const Damage& damage : damages) {
        const auto bytes = damage.bytes();
        const std::string path = quill::test::WriteFile(
            dir, "damaged.ttf",
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // A new capture for each case, so that a message logged for an earlier one cannot satisfy
        // the checks.
        LogCapture log;
        EXPECT_EQ(Font::FromFile(path), nullptr) << damage.name;
        EXPECT_TRUE(log.Contains("damaged.ttf")) << damage.name;
        EXPECT_TRUE(log.Contains("not a usable font")) << damage.name;
    }
}

TEST(Font, ADamagedOutlineDrawsAsTheMissingGlyphAndTheRestStillDraws) {
    auto bytes = DefaultFontBytes();
    // The default font was loaded from the same bytes, so its glyph index is also right for the
    // copy about to be damaged.
    const int glyph = Font::Default()->GetGlyph(U'A').index;
    ASSERT_GT(glyph, 0);
    const std::size_t head = ReadU32(bytes, TableRecord(bytes, "head") + 8);
    const std::size_t loca = ReadU32(bytes, TableRecord(bytes, "loca") + 8);
    const std::size_t glyf = ReadU32(bytes, TableRecord(bytes, "glyf") + 8);
    // This flag tells how outline offsets are stored: as four byte values, or as two byte values
    // holding half the offset, which is why the short form is doubled below.
    const bool longOffsets = bytes[head + 51] != 0;
    const std::size_t outline =
        glyf + (longOffsets ? ReadU32(bytes, loca + glyph * 4)
                            : 2u * ((bytes[loca + glyph * 2] << 8) | bytes[loca + glyph * 2 + 1]));
    // An inverted box: left edge beyond the right one.
    std::swap_ranges(bytes.begin() + outline + 2, bytes.begin() + outline + 4,
                     bytes.begin() + outline + 6);

    const auto font = Font::FromMemory(std::move(bytes), "damaged");
    // The font must still load, since the damage is confined to one outline. Only A falls back to
    // glyph 0, and B shows that its neighbours are untouched.
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyph(U'A').index, 0);
    EXPECT_NE(font->GetGlyph(U'B').index, 0);
    EXPECT_TRUE(font->GetGlyph(U'B').visible);
}

TEST(Font, FontsLoadFromMemory) {
    const auto font = Font::FromMemory(DefaultFontBytes(), "copy");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "copy");
    EXPECT_NE(font->atlas(), Font::Default()->atlas()) << "each font has its own atlas";
    EXPECT_TRUE(font->GetGlyph(U'g').visible);
    // A space has no ink to draw but must still move the text position forward.
    EXPECT_FALSE(font->GetGlyph(U' ').visible);
    EXPECT_GT(font->GetGlyph(U' ').advance, 0);
}

}  // namespace
