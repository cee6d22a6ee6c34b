/*
 * Loads a TrueType font and draws its glyphs into a growing atlas as they are asked for. A
 * character is mapped to a glyph index, and GlyphAt either finds that index and style in glyphs_
 * or computes a distance field, has Place find room for it and copies it into the atlas. Place
 * grows the atlas when the packer has no room, up to the size limit. Damaged glyphs, and those a
 * full atlas cannot take, resolve to glyph 0, which the constructor draws first. Atlas, packer and
 * glyph positions must stay in step.
 */
#include "engine/text/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Utf8.h"
#include "engine/text/internal/ShelfPacker.h"
#include "engine/text/internal/TrueTypeValidator.h"

namespace engine {

namespace {

// White even where empty: the colour is the same in all texels and only alpha carries the
// distance.
constexpr Color32 kEmptyTexel{255, 255, 255, 0};
// With a padding of 5 this is 25.6 steps per texel, so the field falls from 128 on the outline to
// 0 at the padding's outer edge.
constexpr float kDistanceScale = 128.0f / Font::kPadding;  // field steps per texel
constexpr int kGap = 1;

}  // namespace

// The info points into `data`, so the bytes must neither change nor move while the face lives.
// Font holds the face by pointer, which keeps both at one address.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    TrueTypeValidator validator;
    float emScale = 0;  // font units to pixels, per pixel of em size
    ShelfPacker packer{kInitialAtlasSize, kInitialAtlasSize, kGap};
};

const char* Font::defaultFontPath() {
    return QUILL_DEFAULT_FONT;
}

std::shared_ptr<Font> Font::Default() {
    // The result is kept even when loading failed, so a null font is not tried again in this run.
    static const std::shared_ptr<Font> font = FromFile(defaultFontPath());
    return font;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Font: cannot open \"" + path + "\"");
        return nullptr;
    }
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Debug::LogError("Font: cannot read \"" + path + "\"");
        return nullptr;
    }
    std::string name = path;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    // "fonts/Sans.ttf" becomes "Sans". The dot > 0 test keeps a name such as ".ttf" from ending up
    // empty.
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return Create(std::move(bytes), std::move(name), path);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> ttf, std::string name) {
    // Copied before `name` is moved from, because Create takes the source by reference.
    const std::string source = name;
    return Create(std::move(ttf), std::move(name), source);
}

std::shared_ptr<Font> Font::Create(std::vector<unsigned char> ttf, std::string name,
                                   const std::string& source) {
    auto face = std::make_unique<Face>();
    face->data = std::move(ttf);
    std::string reason;
    // stb_truetype does not range-check the offsets it reads from a font, so the validator goes
    // before any stb call.
    if (!face->validator.Check(face->data, reason)) {
        Debug::LogError("Font: \"" + source + "\" is not a usable font: " + reason);
        return nullptr;
    }
    if (!stbtt_InitFont(&face->info, face->data.data(), face->validator.fontOffset())) {
        Debug::LogError("Font: \"" + source + "\" is not a usable font: its tables are damaged");
        return nullptr;
    }
    // A zero offset tells stb_truetype that the table is absent. The font still loads, and
    // GetKerning returns 0 at once when both are off.
    if (!face->validator.kernReadable()) face->info.kern = 0;
    if (!face->validator.gposReadable()) face->info.gpos = 0;
    return std::shared_ptr<Font>(new Font(std::move(face), std::move(name)));
}

Font::Font(std::unique_ptr<Face> face, std::string name)
    : face_(std::move(face)), name_(std::move(name)) {
    // The scale is for an em of one pixel, so metrics come out as fractions of the em: with 2048
    // units per em, an ascent of 1536 becomes 0.75. The descent is negative in the font and is
    // flipped to positive.
    face_->emScale = stbtt_ScaleForMappingEmToPixels(&face_->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    ascent_ = ascent * face_->emScale;
    descent_ = -descent * face_->emScale;
    lineGap_ = gap * face_->emScale;
    atlas_ = std::make_shared<Texture2D>(kInitialAtlasSize, kInitialAtlasSize, kEmptyTexel);
    atlas_->SetName(name_ + " atlas");
    atlas_->SetFilterMode(FilterMode::Bilinear);
    atlas_->SetWrapMode(TextureWrapMode::Clamp);
    // The missing glyph is what a full atlas falls back on, so it must always be there.
    GlyphAt(0, false);
}

// Defined here because deleting the face needs its complete type.
Font::~Font() = default;

bool Font::HasCharacter(char32_t c) const {
    return GlyphIndexFor(c) != 0;
}

int Font::GlyphIndexFor(char32_t c) const {
    // Tested before the cast to int, which could turn a huge value negative. Index 0, the missing
    // glyph, is the answer for characters the font lacks and for indices past its glyph count.
    if (c > 0x10FFFF) return 0;
    const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(c));
    if (index <= 0 || index >= face_->validator.numGlyphs()) return 0;
    return index;
}

const Font::Glyph& Font::GetGlyph(char32_t c, FontStyle style) {
    // The index is the same for both styles, so one entry per character serves normal and bold.
    auto it = indices_.find(c);
    if (it == indices_.end()) it = indices_.emplace(c, GlyphIndexFor(c)).first;
    return GlyphAt(it->second, style == FontStyle::Bold);
}

void Font::RequestCharacters(std::string_view utf8, FontStyle style) {
    // Utf8::Next moves `i` past the character it reads.
    for (std::size_t i = 0; i < utf8.size();)
        GetGlyph(Utf8::Next(utf8, i), style);
}

float Font::GetKerning(const Glyph& left, const Glyph& right) const {
    if (!face_->info.kern && !face_->info.gpos) return 0;
    // Left 5 and right 7 give (5 << 32) | 7, so the pair (7, 5) has an entry of its own. Bold does
    // not enter the key, as both styles share the glyph index.
    const std::uint64_t pair = static_cast<std::uint64_t>(static_cast<std::uint32_t>(left.index))
                                   << 32 |
                               static_cast<std::uint32_t>(right.index);
    auto it = kerning_.find(pair);
    if (it == kerning_.end()) {
        const float advance =
            stbtt_GetGlyphKernAdvance(&face_->info, left.index, right.index) * face_->emScale;
        it = kerning_.emplace(pair, advance).first;
    }
    return it->second;
}

// Real glyphs span a few ems at most; a damaged box could ask for a field of any size.
bool Font::SizeDrawable(int index) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, index, face_->emScale * kBaseSize,
                            face_->emScale * kBaseSize, &x0, &y0, &x1, &y1);
    // 320 pixels a side at the base size.
    constexpr int kLimit = 8 * kBaseSize;
    return x1 - x0 <= kLimit && y1 - y0 <= kLimit;
}

const Font::Glyph& Font::GlyphAt(int index, bool bold) {
    // Index 3 gives key 6 for normal and 7 for bold.
    const std::uint32_t key = static_cast<std::uint32_t>(index) * 2 + (bold ? 1 : 0);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    // A damaged outline draws as the missing glyph, which the font was checked to hold.
    if (index != 0 && (!face_->validator.GlyphReadable(index) || !SizeDrawable(index)))
        return GlyphAt(0, bold);

    Glyph glyph;
    glyph.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, index, &advance, &bearing);
    // Bold ink grows by one texel on both sides, which adds 2 / 40 = 0.05 em.
    glyph.advance = advance * face_->emScale + (bold ? 2 * kBoldDilation / kBaseSize : 0.0f);

    unsigned char* field = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    if (index != 0 || (face_->validator.GlyphReadable(0) && SizeDrawable(0))) {
        // A higher edge value moves the 128 level outwards. Bold uses 153.6, cut to 153, so the
        // field still reads about 128 one texel outside the outline.
        const float onEdge = 128.0f + (bold ? kBoldDilation * kDistanceScale : 0.0f);
        field = stbtt_GetGlyphSDF(&face_->info, face_->emScale * kBaseSize, index, kPadding,
                                  static_cast<unsigned char>(onEdge), kDistanceScale, &w, &h, &xoff,
                                  &yoff);
    }
    // Blank glyphs such as the space yield no field; they skip the atlas and are stored as
    // invisible with their advance.
    if (field) {
        int x = 0, y = 0;
        if (Place(w, h, x, y)) {
            // Width and texels are read only after Place, which may have replaced the atlas's
            // pixels by growing it.
            const int atlasWidth = atlas_->width();
            auto texels = atlas_->pixels();
            // The field's rows run top down; the atlas's bottom up.
            for (int row = 0; row < h; ++row) {
                // With y = 10 and h = 4, field row 0 lands in atlas row 13 and row 3 in row 10.
                Color32* out = &texels[static_cast<std::size_t>(y + h - 1 - row) * atlasWidth + x];
                for (int col = 0; col < w; ++col)
                    out[col] = Color32{255, 255, 255, field[row * w + col]};
            }
            atlas_->Apply();
            glyph.visible = true;
            glyph.atlasX = x;
            glyph.atlasY = y;
            glyph.width = w;
            glyph.height = h;
            glyph.left = xoff;
            glyph.top = -yoff;
        } else {
            stbtt_FreeSDF(field, nullptr);
            if (!fullReported_) {
                fullReported_ = true;
                Debug::LogWarning("Font: the glyph atlas of \"" + name_ +
                                  "\" is full; further characters draw as the missing glyph");
            }
            // Glyph 0 cannot fall back on itself: when it finds no room, as its bold form may, it
            // is stored as invisible, which ends the recursion. The field is already freed, so the
            // pointer is cleared to avoid a second free.
            if (index != 0) return GlyphAt(0, bold);
            field = nullptr;
        }
        if (field) stbtt_FreeSDF(field, nullptr);
    }
    // An unordered_map does not move its elements when it rehashes, so references handed out
    // earlier stay good.
    return glyphs_.emplace(key, glyph).first->second;
}

bool Font::Place(int width, int height, int& x, int& y) {
    // Each failure doubles one side, so the loop ends with room found or both sides at the limit.
    while (!face_->packer.Pack(width, height, x, y)) {
        if (atlas_->width() >= kMaxAtlasSize && atlas_->height() >= kMaxAtlasSize) return false;
        GrowAtlas();
    }
    return true;
}

void Font::GrowAtlas() {
    const int oldWidth = atlas_->width();
    const int oldHeight = atlas_->height();
    // The shorter side doubles, width first: 256x256, 512x256, 512x512 and so on up to 4096x4096.
    const int width = oldWidth <= oldHeight ? std::min(oldWidth * 2, kMaxAtlasSize) : oldWidth;
    const int height = oldWidth <= oldHeight ? oldHeight : std::min(oldHeight * 2, kMaxAtlasSize);
    const auto old = atlas_->pixels();
    // Copied out first, because Reinitialize replaces the pixels that `old` refers to. Rows go
    // back at the same x and y but with the new stride, so stored glyph positions hold.
    std::vector<Color32> copy(old.begin(), old.end());
    atlas_->Reinitialize(width, height, kEmptyTexel);
    auto texels = atlas_->pixels();
    for (int row = 0; row < oldHeight; ++row)
        std::copy_n(copy.begin() + static_cast<std::ptrdiff_t>(row) * oldWidth, oldWidth,
                    texels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    atlas_->Apply();
    face_->packer.Grow(width, height);
    // Sent last, when size, texels and packer agree. The glyph that forced the growth is not
    // placed yet.
    atlasRebuilt_.Invoke();
}

}  // namespace engine
