#pragma once
// Lays text out for a UI rectangle: styles from markup, glyphs from the font's atlas, line breaks
// at word boundaries, alignment, truncation and best fit, and writes four vertices per visible
// glyph in the rectangle's local space (y up, relative to the pivot). A generator keeps its work
// buffers, so laying out again with glyphs the atlas already holds allocates nothing when the
// output vector has room.

#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/RenderFrame.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/UICharInfo.h"
#include "engine/text/UILineInfo.h"

namespace engine {

class TextGenerator {
public:
    // Replaces `vertices` with the text's quads: top-left, top-right, bottom-right, bottom-left,
    // uvs into settings.font->atlas(). Characters without ink (spaces) get no quad. Inline
    // sprites come after all glyphs, from firstSpriteVertex() on, with uvs into the sprite
    // atlas's texture.
    void Populate(std::string_view text, const TextGenerationSettings& settings,
                  std::vector<UIVertex>& vertices);
    int firstSpriteVertex() const { return firstSpriteVertex_; }

    // The width of the text's longest line with no wrapping, and the height of all its lines
    // when wrapped at the settings' width (no truncation); both at fontSize, in local units.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    // Results of the last Populate.
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Characters of the text (code points; tags and line breaks not counted), and how many of
    // them are on the lines that were kept.
    int characterCount() const { return characterCount_; }
    int characterCountVisible() const { return characterCountVisible_; }
    int fontSizeUsedForBestFit() const { return fontSizeUsed_; }
    // The box of the kept lines, local units.
    const Rect& rectExtents() const { return extents_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    // One entry per character of the text (on kept lines or not) and one for the end.
    const std::vector<UICharInfo>& characters() const { return characters_; }

private:
    struct Item {
        const Font::Glyph* glyph = nullptr;  // null: line break, control character or sprite
        const Sprite* sprite = nullptr;
        float size = 0;  // em size, screen pixels
        float x = 0;     // pen on its line, after kerning
        float advance = 0;
        bool space = false;
    };
    struct Line {
        int begin = 0;
        int end = 0;   // after its last character drawn; wrapped spaces lie in [end, next)
        int next = 0;  // the next line's first character
        float width = 0;
        float size = 0;  // the largest em size on it, screen pixels
        float ascent = 0;
        float descent = 0;
        float baseline = 0;  // down from the top of the block
    };
    struct Layout {
        float blockHeight = 0;
        float maxWidth = 0;
    };

    bool Prepare(std::string_view text, const TextGenerationSettings& settings);
    Layout LayOut(float size, const TextGenerationSettings& settings, bool wrap);
    void EndLine(int begin, int end, int next, float baseSize);
    bool Fits(const Layout& layout, const TextGenerationSettings& settings) const;
    int ChooseSize(const TextGenerationSettings& settings);

    TextMarkup markup_;
    std::vector<TextMarkup::Char> chars_;
    std::vector<Item> items_;
    std::vector<Line> layout_;
    std::vector<UILineInfo> lines_;
    std::vector<UICharInfo> characters_;
    std::vector<UIVertex> spriteVertices_;
    int firstSpriteVertex_ = 0;
    Font* font_ = nullptr;
    float scale_ = 1;
    int characterCount_ = 0;
    int characterCountVisible_ = 0;
    int fontSizeUsed_ = 0;
    Rect extents_;
    bool missingFontReported_ = false;
};

}  // namespace engine
