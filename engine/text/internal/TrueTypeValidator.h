#pragma once
// Checks font data before the rasteriser reads it. The rasteriser trusts every offset and count
// in the file, so a truncated or damaged font would make it read past the data; this walks the
// same structures with bounds checks: the table directory, the tables every lookup uses, the
// kerning data, and each glyph's outline (with its components) before it is drawn.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class TrueTypeValidator {
public:
    // False, with the reason, when the data cannot be used as a font.
    bool Check(std::span<const unsigned char> data, std::string& reason);

    // Where the first font of the data starts (collections hold several).
    int fontOffset() const { return static_cast<int>(font_); }
    int numGlyphs() const { return numGlyphs_; }
    // Kerning tables that fail the checks are left unused rather than failing the font.
    bool kernReadable() const { return kernReadable_; }
    bool gposReadable() const { return gposReadable_; }
    // Whether the glyph's outline, and those of the glyphs it is built from, lie inside the data.
    bool GlyphReadable(int glyph) const { return GlyphReadable(glyph, 0); }

private:
    struct Table {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool present = false;
    };

    bool GlyphReadable(int glyph, int depth) const;
    bool CheckCmap(std::string& reason) const;
    bool CheckSubtable(std::uint32_t offset) const;
    bool CheckKern() const;
    bool CheckGpos() const;
    bool CheckPairPos(std::uint32_t table, std::uint32_t end) const;
    std::uint32_t GlyphOffset(int glyph) const;

    bool In(std::uint64_t offset, std::uint64_t size) const { return offset + size <= size_; }
    std::uint16_t U16(std::uint64_t at) const;
    std::uint32_t U32(std::uint64_t at) const;

    const unsigned char* data_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t font_ = 0;
    Table cmap_, head_, hhea_, hmtx_, maxp_, loca_, glyf_, kern_, gpos_;
    int numGlyphs_ = 0;
    bool longLoca_ = false;
    bool kernReadable_ = false;
    bool gposReadable_ = false;
};

}  // namespace engine
