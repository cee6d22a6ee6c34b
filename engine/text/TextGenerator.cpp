/*
 * Turns text into positioned quads, caret positions and line records. Prepare parses the markup
 * into chars_ and gives each character an item with its glyph or sprite; LayOut then sets item
 * positions and breaks them into layout_ at one font size. Populate picks the size, lays out,
 * drops lines that do not fit and writes the vertices, while the preferred-size calls only
 * measure. These steps share font_, scale_, chars_, items_ and layout_, so Prepare must succeed
 * before LayOut runs, and each LayOut replaces the one before. Layout works in screen pixels;
 * results are divided by the scale to return to local units.
 */
#include "engine/text/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/math/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Lengths that differ by less than this (screen pixels) count as equal, so that a text measured
// to fit a rectangle exactly still fits it.
constexpr float kFitTolerance = 0.01f;
constexpr int kTabWidth = 4;  // in spaces

// The no-break space U+00A0 is not listed, so it holds its neighbours together on one line.
bool IsBreakingSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
// Tab and newline count as control characters too, so callers must deal with them first.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Row factors of the nine anchors: 0 upper or left, 0.5 middle or center, 1 lower or right.
float HorizontalFactor(TextAnchor a) {
    // Relies on the enum's order, three anchors to a row: LowerCenter is 7, and 7 % 3 = 1 gives
    // 0.5.
    return 0.5f * (static_cast<int>(a) % 3);
}
float VerticalFactor(TextAnchor a) {
    // Integer division picks the row: 7 / 3 = 2 gives 1 for LowerCenter.
    return 0.5f * (static_cast<int>(a) / 3);
}

}  // namespace

bool TextGenerator::Prepare(std::string_view text, const TextGenerationSettings& settings) {
    font_ = settings.font;
    // A zero or negative factor counts as 1, since results are later divided by the scale.
    scale_ = settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
    if (!font_) {
        if (!missingFontReported_) {
            missingFontReported_ = true;
            Debug::LogError("TextGenerator: no font to lay the text out with");
        }
        chars_.clear();
        items_.clear();
        return false;
    }
    markup_.Parse(text, settings.richText, Color32(settings.color), chars_, settings.spriteAtlas);
    // Every glyph is drawn into the atlas before any uv is read: a growing atlas moves them all.
    items_.resize(chars_.size());
    const Font::Glyph& space = font_->GetGlyph(' ');
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        const TextMarkup::Char& c = chars_[i];
        Item& item = items_[i];
        // Resizing keeps old items, so each is reset to lose what the previous text left in it.
        item = Item{};
        item.space = IsBreakingSpace(c.code);
        // The tab is tested before control characters because it is one itself; it borrows the
        // space's glyph. Other control characters get no glyph and so take no width.
        if (c.sprite)
            item.sprite = c.sprite;
        else if (c.code == '\t')
            item.glyph = &space;
        else if (!IsControl(c.code))
            item.glyph = &font_->GetGlyph(c.code, c.bold ? FontStyle::Bold : FontStyle::Normal);
    }
    return true;
}

// Characters in [begin, end) are laid out on the line; those in [end, next) are swallowed by the
// break, either a newline or the spaces at a wrap. Positions in items_ must be set up to `end`, as
// the width is read from the last item.
void TextGenerator::EndLine(int begin, int end, int next, float baseSize) {
    Line line;
    line.begin = begin;
    line.end = end;
    line.next = next;
    if (end > begin) line.width = items_[end - 1].x + items_[end - 1].advance;
    float size = 0;
    // The tallest item sets the line's height, swallowed spaces included. A line with no glyph or
    // sprite, such as an empty one, takes the base size.
    for (int i = begin; i < std::max(end, next); ++i)
        if (items_[i].glyph || items_[i].sprite) size = std::max(size, items_[i].size);
    if (size == 0) size = baseSize;
    line.size = size;
    line.ascent = font_->ascent() * size;
    line.descent = font_->descent() * size;
    layout_.push_back(line);
}

TextGenerator::Layout TextGenerator::LayOut(float size, const TextGenerationSettings& settings,
                                            bool wrap) {
    const float baseSize = size * scale_;
    const float width = settings.generationExtents.x * scale_;
    // A zero or negative width means unbounded, so nothing wraps.
    wrap = wrap && settings.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0;
    layout_.clear();
    const int count = static_cast<int>(items_.size());
    for (int i = 0; i < count; ++i)
        items_[i].size = (chars_[i].size > 0 ? chars_[i].size * scale_ : baseSize);

    const auto advanceOf = [&](int i, const Font::Glyph* previous) {
        const Item& item = items_[i];
        if (item.sprite) {
            const Rect& r = item.sprite->rect();
            // The sprite is as tall as ascent plus descent: if that is 20 pixels, a 32x16 sprite
            // is 40 wide.
            return (font_->ascent() + font_->descent()) * item.size * r.width / r.height;
        }
        if (!item.glyph) return 0.0f;
        float advance = item.glyph->advance * item.size;
        // A tab is a fixed four spaces wide, not a jump to a tab stop. Kerning is added afterwards
        // so that it is not multiplied.
        if (chars_[i].code == '\t') advance *= kTabWidth;
        if (previous) advance += font_->GetKerning(*previous, *item.glyph) * item.size;
        return advance;
    };

    int lineStart = 0;
    int lastSpace = -1;
    float x = 0;
    const Font::Glyph* previous = nullptr;
    for (int i = 0; i < count;) {
        Item& item = items_[i];
        if (chars_[i].code == '\n') {
            item.x = x;
            item.advance = 0;
            EndLine(lineStart, i, i + 1, baseSize);
            lineStart = ++i;
            x = 0;
            previous = nullptr;
            lastSpace = -1;
            continue;
        }
        float advance = advanceOf(i, previous);
        // Spaces never start a wrap, they hang over the edge. Requiring i > lineStart puts at
        // least one character on each line, so the loop moves on even when a single glyph is wider
        // than the rectangle.
        if (wrap && !item.space && (item.glyph || item.sprite) && i > lineStart &&
            x + advance > width + kFitTolerance) {
            // With width 50 and every advance 10, "abc def" overflows at 'e'. The line ends after
            // 'c', the space is swallowed, and the scan goes back to 'd', which is measured again
            // from x = 0.
            if (lastSpace >= lineStart) {
                int end = lastSpace;
                while (end > lineStart && items_[end - 1].space)
                    --end;
                EndLine(lineStart, end, lastSpace + 1, baseSize);
                lineStart = i = lastSpace + 1;
                x = 0;
                previous = nullptr;
                lastSpace = -1;
                continue;
            }
            // A word longer than the line breaks between characters.
            EndLine(lineStart, i, i, baseSize);
            lineStart = i;
            x = 0;
            // Measured again without the previous glyph, because kerning does not reach across a
            // line break.
            advance = advanceOf(i, nullptr);
        }
        item.x = x;
        item.advance = advance;
        x += advance;
        if (item.space) lastSpace = i;
        // No kerning reaches across a picture.
        if (item.glyph || item.sprite) previous = item.glyph;
        ++i;
    }
    // Text that ends in a newline gets an empty last line here; empty text gets no line at all.
    // Trailing spaces count in the width on this line and before a newline, but not at a wrap.
    if (count > 0) EndLine(lineStart, count, count, baseSize);

    Layout result;
    const float spacing = settings.lineSpacing;
    for (std::size_t l = 0; l < layout_.size(); ++l) {
        Line& line = layout_[l];
        if (l == 0) {
            line.baseline = line.ascent;
        } else {
            const Line& above = layout_[l - 1];
            const float gap = font_->lineGap() * std::max(above.size, line.size);
            // Baselines are measured downwards from the block's top. With ascent 15, descent 5 and
            // gap 2 on both lines, they lie at 15 and 15 + (5 + 2 + 15) = 37, and the block is 42
            // high. Spacing affects neither the first line's ascent nor the last line's descent.
            line.baseline = above.baseline + spacing * (above.descent + gap + line.ascent);
        }
        result.maxWidth = std::max(result.maxWidth, line.width);
    }
    if (!layout_.empty()) result.blockHeight = layout_.back().baseline + layout_.back().descent;
    return result;
}

bool TextGenerator::Fits(const Layout& layout, const TextGenerationSettings& settings) const {
    const float width = settings.generationExtents.x * scale_;
    const float height = settings.generationExtents.y * scale_;
    // An unbounded axis always fits.
    if (width > 0 && layout.maxWidth > width + kFitTolerance) return false;
    if (height > 0 && layout.blockHeight > height + kFitTolerance) return false;
    return true;
}

int TextGenerator::ChooseSize(const TextGenerationSettings& settings) {
    if (!settings.resizeTextForBestFit) return std::max(settings.fontSize, 1);
    const int high = std::max(settings.resizeTextMaxSize, 1);
    // A minimum above the maximum is pulled down to it, so the range is never empty.
    const int low = std::clamp(settings.resizeTextMinSize, 1, high);
    // Taller text needs more lines as well as taller ones, so fitting falls with the size.
    int best = low;
    int lo = low, hi = high;
    while (lo <= hi) {
        // For sizes 10 to 40 with 22 the largest that fits, the search tries 25, 17, 21, 23 and
        // 22. If nothing fits, the lowest size is returned.
        const int mid = lo + (hi - lo) / 2;
        if (Fits(LayOut(static_cast<float>(mid), settings, true), settings)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings,
                             std::vector<UIVertex>& vertices) {
    // Results are cleared before Prepare, so a missing font leaves them empty rather than stale.
    vertices.clear();
    spriteVertices_.clear();
    firstSpriteVertex_ = 0;
    lines_.clear();
    characters_.clear();
    characterCount_ = characterCountVisible_ = 0;
    fontSizeUsed_ = 0;
    extents_ = Rect{};
    if (!Prepare(text, settings)) return;

    fontSizeUsed_ = ChooseSize(settings);
    // Laid out again because the search may have ended on a size other than the chosen one.
    LayOut(static_cast<float>(fontSizeUsed_), settings, true);

    const float width = std::max(settings.generationExtents.x, 0.0f) * scale_;
    const float height = std::max(settings.generationExtents.y, 0.0f) * scale_;
    std::size_t kept = layout_.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && height > 0) {
        kept = 0;
        // Stops at the first line whose descent passes the height, so `kept` may be 0.
        while (kept < layout_.size() &&
               layout_[kept].baseline + layout_[kept].descent <= height + kFitTolerance)
            ++kept;
    }
    const float blockHeight =
        kept == 0 ? 0.0f : layout_[kept - 1].baseline + layout_[kept - 1].descent;
    const float hx = HorizontalFactor(settings.alignment);
    const float vy = VerticalFactor(settings.alignment);
    const float left = -settings.pivot.x * width;
    // Here y runs upwards. With height 100, a block of 42, pivot 0.5 and middle alignment, top is
    // 50 - 58 * 0.5 = 21 and the bottom is -21.
    const float top = (1 - settings.pivot.y) * height - (height - blockHeight) * vy;

    const Texture2D& atlas = *font_->atlas();
    // Prepare has already fetched every glyph and LayOut fetches none, so the atlas size cannot
    // change between here and the uvs below.
    const float uScale = 1.0f / atlas.width();
    const float vScale = 1.0f / atlas.height();
    const float toLocal = 1.0f / scale_;
    float minX = std::numeric_limits<float>::max(), maxX = -minX;

    // Truncated lines are walked too: they draw nothing, but their characters still get caret
    // positions.
    for (std::size_t l = 0; l < layout_.size(); ++l) {
        const Line& line = layout_[l];
        // Line starts and baselines sit on whole screen pixels, so glyph edges stay sharp.
        const float originX = std::round(left + (width - line.width) * hx);
        const float baseline = std::round(top - line.baseline);
        const float lineTop = baseline + line.ascent;
        const bool visible = l < kept;
        for (int i = line.begin; i < line.next; ++i) {
            const Item& item = items_[i];
            if (chars_[i].code != '\n') ++characterCount_;
            // Swallowed characters sit at the line's end with no width. Each character, newlines
            // included, gets one entry, so characters_ and chars_ share their indices.
            const float penX = originX + (i < line.end ? item.x : line.width);
            characters_.push_back({{penX * toLocal, lineTop * toLocal},
                                   (i < line.end ? item.advance : 0.0f) * toLocal});
            if (!visible) continue;
            if (chars_[i].code != '\n') ++characterCountVisible_;
            if (i < line.end && item.sprite) {
                const Rect uv = item.sprite->uvRect();
                const float x0 = penX, x1 = penX + item.advance;
                const float y1 = baseline + font_->ascent() * item.size;
                const float y0 = baseline - font_->descent() * item.size;
                const Color32 color = chars_[i].color;
                // Sprite quads are collected apart and appended after the glyphs, as they use
                // another texture. Corners run upper left, upper right, lower right, lower left,
                // as for glyphs.
                spriteVertices_.push_back(
                    {{x0 * toLocal, y1 * toLocal, 0}, color, {uv.xMin(), uv.yMax()}});
                spriteVertices_.push_back(
                    {{x1 * toLocal, y1 * toLocal, 0}, color, {uv.xMax(), uv.yMax()}});
                spriteVertices_.push_back(
                    {{x1 * toLocal, y0 * toLocal, 0}, color, {uv.xMax(), uv.yMin()}});
                spriteVertices_.push_back(
                    {{x0 * toLocal, y0 * toLocal, 0}, color, {uv.xMin(), uv.yMin()}});
                continue;
            }
            if (i >= line.end || !item.glyph || !item.glyph->visible) continue;

            const Font::Glyph& g = *item.glyph;
            const bool bold = chars_[i].bold;
            // Screen pixels per atlas texel: 0.5 for a size of 20.
            const float k = item.size / Font::kBaseSize;
            // The quad keeps one screen pixel of the distance field around the ink for the
            // edge's smoothing, and drops the rest of the padding.
            const float dilation = bold ? Font::kBoldDilation : 0.0f;
            // At k = 0.5 one pixel is 2 texels, so normal text cuts 3 of the 5 padding texels and
            // bold cuts 2. For very small text the minimum keeps the inset from going negative.
            const float inset =
                Font::kPadding - std::min<float>(Font::kPadding, dilation + 1.0f / k);
            // Bold ink spreads to the left as well, so the quad moves right by that much and the
            // ink starts where normal ink would.
            const float x = penX + dilation * k;
            const float x0 = x + (g.left + inset) * k;
            const float x1 = x + (g.left + g.width - inset) * k;
            const float y1 = baseline + (g.top - inset) * k;
            const float y0 = baseline + (g.top - g.height + inset) * k;
            // The same inset is taken from the uvs as from the corners, so the texels keep their
            // scale.
            const float u0 = (g.atlasX + inset) * uScale;
            const float u1 = (g.atlasX + g.width - inset) * uScale;
            const float v0 = (g.atlasY + inset) * vScale;
            const float v1 = (g.atlasY + g.height - inset) * vScale;
            const Color32 color = chars_[i].color;
            vertices.push_back({{x0 * toLocal, y1 * toLocal, 0}, color, {u0, v1}});
            vertices.push_back({{x1 * toLocal, y1 * toLocal, 0}, color, {u1, v1}});
            vertices.push_back({{x1 * toLocal, y0 * toLocal, 0}, color, {u1, v0}});
            vertices.push_back({{x0 * toLocal, y0 * toLocal, 0}, color, {u0, v0}});
        }
        if (!visible) continue;
        UILineInfo info;
        info.startCharIdx = line.begin;
        info.topY = lineTop * toLocal;
        // A line reaches down to the top of the next one, even if that one was truncated, so line
        // spacing is included. The last line ends at its descent.
        const float nextTop = l + 1 < layout_.size() ? std::round(top - layout_[l + 1].baseline) +
                                                           layout_[l + 1].ascent
                                                     : baseline - line.descent;
        info.height = (lineTop - nextTop) * toLocal;
        lines_.push_back(info);
        minX = std::min(minX, originX);
        maxX = std::max(maxX, originX + line.width);
    }
    // One closing entry gives the caret a place after the last character, or at the aligned start
    // when the text is empty.
    if (layout_.empty()) {
        characters_.push_back({{std::round(left + width * hx) * toLocal, top * toLocal}, 0});
    } else {
        const Line& last = layout_.back();
        const float originX = std::round(left + (width - last.width) * hx);
        const float baseline = std::round(top - last.baseline);
        characters_.push_back(
            {{(originX + last.width) * toLocal, (baseline + last.ascent) * toLocal}, 0});
    }
    // Marks where glyph quads stop and sprite quads begin in the shared list.
    firstSpriteVertex_ = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), spriteVertices_.begin(), spriteVertices_.end());
    // With no line kept, minX and maxX still hold their starting values, so the extents stay
    // empty.
    if (kept > 0) {
        const float bottom = top - blockHeight;
        extents_ =
            Rect::MinMaxRect(minX * toLocal, bottom * toLocal, maxX * toLocal, top * toLocal);
    }
}

float TextGenerator::GetPreferredWidth(std::string_view text,
                                       const TextGenerationSettings& settings) {
    // Measuring overwrites the working state but leaves the lines, characters and extents of the
    // last Populate alone.
    if (!Prepare(text, settings)) return 0;
    // Without wrapping only newlines break lines. The plain font size is used, even when best fit
    // is on.
    return LayOut(static_cast<float>(std::max(settings.fontSize, 1)), settings, false).maxWidth /
           scale_;
}

float TextGenerator::GetPreferredHeight(std::string_view text,
                                        const TextGenerationSettings& settings) {
    if (!Prepare(text, settings)) return 0;
    // Wraps at the rectangle's width but ignores its height, so the result is what the whole text
    // needs.
    return LayOut(static_cast<float>(std::max(settings.fontSize, 1)), settings, true).blockHeight /
           scale_;
}

}  // namespace engine
