#pragma once
// A TrueType font whose glyphs are drawn on demand into one atlas texture. The atlas holds signed
// distances rather than coverage (alpha 0.5 lies on the outline), drawn once at a base size, so
// the same texels serve every size a label asks for. When the atlas is full it grows: the glyphs
// keep their texels but every texture coordinate changes, and atlasRebuilt() tells the labels
// to lay out again.
//
// Bold is drawn from the same outlines with the outline pushed outwards in the distance field.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/text/TextEnums.h"

namespace engine {

class Texture2D;

class Font {
public:
    // One glyph as drawn in the atlas. Lengths in texels are at baseSize(); a label scales them
    // by its size over the base size. Advances are fractions of the em.
    struct Glyph {
        int index = 0;         // in the font; 0 is the font's missing-glyph outline
        float advance = 0;     // pen movement after the glyph, per pixel of em size
        bool visible = false;  // false for blanks such as the space: nothing to draw
        int atlasX = 0;        // the distance field's bottom-left texel
        int atlasY = 0;
        int width = 0;  // texels, padding included
        int height = 0;
        int left = 0;  // from the pen to the field's left edge
        int top = 0;   // from the baseline up to the field's top edge
    };

    static constexpr int kBaseSize = 40;  // the em size the atlas is drawn at
    static constexpr int kPadding = 5;    // texels of distance around each outline
    static constexpr int kInitialAtlasSize = 256;
    static constexpr int kMaxAtlasSize = 4096;

    // DejaVu Sans, loaded once; null (with the error logged) when the file cannot be used.
    static std::shared_ptr<Font> Default();
    static const char* defaultFontPath();
    // Null, with an error logged, when the file is missing, unreadable or not a usable font.
    static std::shared_ptr<Font> FromFile(const std::string& path);
    static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> ttf,
                                            std::string name = "font");

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    bool distanceField() const { return true; }
    Event<>& atlasRebuilt() { return atlasRebuilt_; }

    // Vertical metrics per pixel of em size; descent is positive, below the baseline.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }

    // Whether the font has an outline of its own for the character (others draw as the missing
    // glyph).
    bool HasCharacter(char32_t c) const;
    // The glyph for a character, drawn into the atlas first if it is new. The reference stays
    // valid for the font's life.
    const Glyph& GetGlyph(char32_t c, FontStyle style = FontStyle::Normal);
    // Extra pen movement between two neighbours, per pixel of em size (usually negative).
    float GetKerning(const Glyph& left, const Glyph& right) const;
    // Draws the text's glyphs ahead of use, so that later layouts neither draw nor grow.
    void RequestCharacters(std::string_view utf8, FontStyle style = FontStyle::Normal);

    // How far bold pushes the outline out, in texels at the base size.
    static constexpr float kBoldDilation = 1.0f;

private:
    struct Face;

    Font(std::unique_ptr<Face> face, std::string name);
    // `source` names the data in messages: the file's path, or the name given.
    static std::shared_ptr<Font> Create(std::vector<unsigned char> ttf, std::string name,
                                        const std::string& source);
    int GlyphIndexFor(char32_t c) const;
    const Glyph& GlyphAt(int index, bool bold);
    bool SizeDrawable(int index) const;
    bool Place(int width, int height, int& x, int& y);
    void GrowAtlas();

    std::unique_ptr<Face> face_;
    std::string name_;
    std::shared_ptr<Texture2D> atlas_;
    Event<> atlasRebuilt_;
    float ascent_ = 0;
    float descent_ = 0;
    float lineGap_ = 0;
    std::unordered_map<char32_t, int> indices_;
    // Kerning by glyph pair (left index in the high half): the font's tables are searched once
    // per pair, not once per character laid out.
    mutable std::unordered_map<std::uint64_t, float> kerning_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;  // key: index * 2 + bold
    bool fullReported_ = false;
};

}  // namespace engine
