/*
 * Checks that a font's tables and outlines stay inside the file before the rasteriser reads them.
 * Check goes from the header to the table directory, then to the metrics, glyph index and
 * character map, each step relying on the sizes proved before it, and it stores the table
 * positions in members. GlyphReadable uses those members to examine one outline, so it needs a
 * successful Check first and the font bytes must still be there. Damaged kerning does not refuse a
 * font; it only clears the flag for that table.
 */
#include "engine/text/internal/TrueTypeValidator.h"

namespace engine {

namespace {

// Packs four characters in the same big-endian order as U32, so "true" becomes 0x74727565 and can
// be compared with a value from the file. Being constexpr lets it serve as a case label. The step
// through uint8_t keeps a negative char from spreading its sign bit.
constexpr std::uint32_t Tag(const char (&s)[5]) {
    return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
           (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

// Composite glyphs nest; real fonts stay far below this, and a loop in a damaged font must not
// recurse for ever.
constexpr int kMaxComponentDepth = 8;

}  // namespace

// Reads big-endian. A position outside the data gives 0, so a caller that must tell a stored zero
// from a missing field has to check the range itself.
std::uint16_t TrueTypeValidator::U16(std::uint64_t at) const {
    if (!In(at, 2)) return 0;
    return static_cast<std::uint16_t>((data_[at] << 8) | data_[at + 1]);
}

std::uint32_t TrueTypeValidator::U32(std::uint64_t at) const {
    if (!In(at, 4)) return 0;
    return (std::uint32_t(data_[at]) << 24) | (std::uint32_t(data_[at + 1]) << 16) |
           (std::uint32_t(data_[at + 2]) << 8) | std::uint32_t(data_[at + 3]);
}

// Fills reason only when it returns false. It keeps a pointer to data, not a copy.
bool TrueTypeValidator::Check(std::span<const unsigned char> data, std::string& reason) {
    data_ = data.data();
    size_ = data.size();
    if (size_ < 12) {
        reason = "too short for a font";
        return false;
    }
    font_ = 0;
    if (U32(0) == Tag("ttcf")) {
        // A collection begins with a count at 8 and a list of font offsets at 12; only the first
        // font is used.
        if (U32(8) == 0 || !In(12, 4)) {
            reason = "an empty font collection";
            return false;
        }
        font_ = U32(12);
    }
    const std::uint32_t version = U32(font_);
    if (version == Tag("OTTO")) {
        reason = "CFF outlines are not supported";
        return false;
    }
    if (version != 0x00010000 && version != Tag("true")) {
        reason = "not a TrueType font";
        return false;
    }
    const std::uint16_t tableCount = U16(font_ + 4);
    // The directory is a 12-byte header and 16 bytes per table, so 10 tables need 172 bytes from
    // font_.
    if (!In(font_ + 12, std::uint64_t(tableCount) * 16)) {
        reason = "the table directory is cut short";
        return false;
    }
    // Clears what an earlier Check found, or a table absent from this font would still seem
    // present.
    cmap_ = head_ = hhea_ = hmtx_ = maxp_ = loca_ = glyf_ = kern_ = gpos_ = Table{};
    for (std::uint16_t i = 0; i < tableCount; ++i) {
        const std::uint64_t record = font_ + 12 + std::uint64_t(i) * 16;
        Table table{U32(record + 8), U32(record + 12), true};
        // Table offsets count from the start of the file, even in a collection. Unknown tables
        // must fit too.
        if (!In(table.offset, table.length)) {
            reason = "a table lies outside the file";
            return false;
        }
        switch (U32(record)) {
            case Tag("cmap"):
                cmap_ = table;
                break;
            case Tag("head"):
                head_ = table;
                break;
            case Tag("hhea"):
                hhea_ = table;
                break;
            case Tag("hmtx"):
                hmtx_ = table;
                break;
            case Tag("maxp"):
                maxp_ = table;
                break;
            case Tag("loca"):
                loca_ = table;
                break;
            case Tag("glyf"):
                glyf_ = table;
                break;
            case Tag("kern"):
                kern_ = table;
                break;
            case Tag("GPOS"):
                gpos_ = table;
                break;
            default:
                break;
        }
    }
    if (!cmap_.present || !head_.present || !hhea_.present || !hmtx_.present || !maxp_.present ||
        !loca_.present || !glyf_.present) {
        reason = "a required table is missing";
        return false;
    }
    // Covers the fixed fields read below: head up to byte 52, hhea up to 36 and maxp up to 6.
    if (head_.length < 54 || hhea_.length < 36 || maxp_.length < 6) {
        reason = "a header table is cut short";
        return false;
    }
    // Scaling divides by the units per em, so zero cannot be used.
    if (U16(head_.offset + 18) == 0) {
        reason = "the font has no em size";
        return false;
    }
    numGlyphs_ = U16(maxp_.offset + 4);
    longLoca_ = U16(head_.offset + 50) != 0;
    const std::uint32_t longMetrics = U16(hhea_.offset + 34);
    if (numGlyphs_ == 0 || longMetrics == 0) {
        reason = "the font has no glyphs";
        return false;
    }
    // The first longMetrics glyphs have 4 bytes each and the rest only a 2-byte side bearing. With
    // 3 long metrics and 10 glyphs that is 12 + 14 = 26 bytes.
    std::uint64_t metricsSize = std::uint64_t(longMetrics) * 4;
    if (std::uint32_t(numGlyphs_) > longMetrics) metricsSize += (numGlyphs_ - longMetrics) * 2ull;
    if (hmtx_.length < metricsSize) {
        reason = "the glyph metrics are cut short";
        return false;
    }
    const std::uint64_t entry = longLoca_ ? 4 : 2;
    // One entry more than there are glyphs, because a glyph's length is the next offset minus its
    // own.
    if (loca_.length < (std::uint64_t(numGlyphs_) + 1) * entry) {
        reason = "the glyph index is cut short";
        return false;
    }
    std::uint32_t previous = 0;
    // Runs through the extra end entry. Offsets that never fall keep the length in GlyphReadable
    // from wrapping below zero, and the upper bound keeps each outline inside glyf.
    for (int g = 0; g <= numGlyphs_; ++g) {
        const std::uint32_t at = GlyphOffset(g);
        if (at < previous || at > glyf_.length) {
            reason = "the glyph index points outside the outlines";
            return false;
        }
        previous = at;
    }
    if (!CheckCmap(reason)) return false;
    // Kerning is optional, so a failure here has no reason text and leaves the font usable.
    kernReadable_ = kern_.present && CheckKern();
    gposReadable_ = gpos_.present && CheckGpos();
    return true;
}

// Also takes numGlyphs_ itself, for the end of the last glyph. The short form stores half the
// offset, so 100 means byte 200.
std::uint32_t TrueTypeValidator::GlyphOffset(int glyph) const {
    if (longLoca_) return U32(loca_.offset + std::uint64_t(glyph) * 4);
    return U16(loca_.offset + std::uint64_t(glyph) * 2) * 2u;
}

// Follows the rasteriser's choice: the last Unicode subtable in the list wins.
bool TrueTypeValidator::CheckCmap(std::string& reason) const {
    if (cmap_.length < 4) {
        reason = "the character map is cut short";
        return false;
    }
    const std::uint16_t count = U16(cmap_.offset + 2);
    if (cmap_.length < 4 + std::uint64_t(count) * 8) {
        reason = "the character map is cut short";
        return false;
    }
    std::uint64_t chosen = 0;
    bool found = false;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint64_t record = cmap_.offset + 4 + std::uint64_t(i) * 8;
        const std::uint16_t platform = U16(record);
        const std::uint16_t encoding = U16(record + 2);
        // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 covers the basic plane
        // and 10 the full range.
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        chosen = U32(record + 4);
        found = true;
    }
    if (!found) {
        reason = "the font maps no Unicode characters";
        return false;
    }
    // Subtable offsets count from the start of cmap, so the bound is its length and not the
    // file's.
    if (chosen >= cmap_.length ||
        !CheckSubtable(cmap_.offset + static_cast<std::uint32_t>(chosen))) {
        reason = "the character map is damaged";
        return false;
    }
    return true;
}

// Accepts formats 0, 4, 6, 12 and 13 and refuses others. Formats other than 4 need only a size
// check: a fixed header plus count times entry size, so 10 groups of format 12 take 16 + 120 = 136
// bytes.
bool TrueTypeValidator::CheckSubtable(std::uint32_t at) const {
    const std::uint64_t end = std::uint64_t(cmap_.offset) + cmap_.length;
    const auto inside = [&](std::uint64_t from, std::uint64_t size) { return from + size <= end; };
    if (!inside(at, 4)) return false;
    switch (U16(at)) {
        case 0:
            return inside(at, U16(at + 2)) && U16(at + 2) >= 6;
        case 6:
            return inside(at, 10) && inside(at, 10 + std::uint64_t(U16(at + 8)) * 2);
        case 12:
        case 13:
            return inside(at, 16) && inside(at, 16 + std::uint64_t(U32(at + 12)) * 12);
        case 4:
            break;
        default:
            return false;
    }
    if (!inside(at, 14)) return false;
    // The field holds twice the segment count.
    const std::uint32_t segments = U16(at + 6) / 2u;
    if (segments == 0) return false;
    // The binary search trusts these three fields; they must be the ones the segment count
    // implies, or it walks off the segment arrays.
    std::uint32_t power = 1;
    std::uint32_t selector = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++selector;
    }
    // For 5 segments, power ends at 4 and selector at 2, so the fields must be 8, 2 and 10 - 8 =
    // 2.
    if (U16(at + 8) != power * 2 || U16(at + 10) != selector ||
        U16(at + 12) != segments * 2 - power * 2)
        return false;
    // The arrays follow one another: ends, 2 bytes of padding, starts, deltas, range offsets. With
    // 2 segments they begin at 14, 20, 24 and 28 from the subtable's start.
    const std::uint64_t ends = at + 14;
    const std::uint64_t starts = ends + segments * 2ull + 2;
    const std::uint64_t rangeOffsets = starts + segments * 4ull;
    const std::uint64_t subtableEnd = at + std::uint64_t(U16(at + 2));
    if (rangeOffsets + segments * 2ull > subtableEnd || subtableEnd > end) return false;
    // A last segment ending at 0xFFFF gives the search a stopping place for every 16-bit code.
    if (U16(ends + (segments - 1) * 2ull) != 0xFFFF) return false;
    for (std::uint32_t i = 0; i < segments; ++i) {
        const std::uint16_t first = U16(starts + i * 2ull);
        const std::uint16_t last = U16(ends + i * 2ull);
        const std::uint16_t offset = U16(rangeOffsets + i * 2ull);
        // A zero offset means the glyph comes from the delta alone, with no array to read.
        if (offset == 0 || last < first) continue;
        // The offset counts from its own field. With the field at 100, offset 8 and codes 65 to
        // 90, the last entry is at 100 + 8 + 50 = 158 and needs bytes up to 160.
        const std::uint64_t lastEntry = rangeOffsets + i * 2ull + offset + (last - first) * 2ull;
        if (lastEntry + 2 > subtableEnd) return false;
    }
    return true;
}

// Looks at the first subtable only: 4 bytes of table header, 14 of subtable header, then 6 per
// pair, so 100 pairs need 618 bytes.
bool TrueTypeValidator::CheckKern() const {
    const std::uint64_t at = kern_.offset;
    if (kern_.length < 18) return false;
    return kern_.length >= 18 + std::uint64_t(U16(at + 10)) * 6;
}

// Only pair-adjustment lookups are read by the rasteriser; the walk mirrors its reads.
bool TrueTypeValidator::CheckGpos() const {
    const std::uint64_t at = gpos_.offset;
    const std::uint64_t end = at + gpos_.length;
    if (gpos_.length < 10) return false;
    const std::uint64_t list = at + U16(at + 8);
    if (list + 2 > end) return false;
    const std::uint16_t lookups = U16(list);
    if (list + 2 + lookups * 2ull > end) return false;
    for (std::uint16_t i = 0; i < lookups; ++i) {
        // Each offset counts from the structure holding it: lookups from the list, subtables from
        // their lookup.
        const std::uint64_t lookup = list + U16(list + 2 + i * 2ull);
        if (lookup + 6 > end) return false;
        if (U16(lookup) != 2) continue;
        const std::uint16_t subtables = U16(lookup + 4);
        if (lookup + 6 + subtables * 2ull > end) return false;
        for (std::uint16_t s = 0; s < subtables; ++s) {
            const std::uint64_t table = lookup + U16(lookup + 6 + s * 2ull);
            // One bad subtable rejects the whole table, since the flag in Check covers all of
            // GPOS.
            if (!CheckPairPos(static_cast<std::uint32_t>(table), static_cast<std::uint32_t>(end)))
                return false;
        }
    }
    return true;
}

// Finds how many coverage indexes are possible, then checks the pair data those indexes can reach.
// True also covers forms that are not followed, so it does not mean the subtable holds usable
// kerning.
bool TrueTypeValidator::CheckPairPos(std::uint32_t table, std::uint32_t end) const {
    if (std::uint64_t(table) + 8 > end) return false;
    const std::uint64_t coverage = table + std::uint64_t(U16(table + 2));
    if (coverage + 4 > end) return false;
    // The largest coverage index a lookup can produce; pair sets are read at it unchecked.
    std::uint64_t maxIndex = 0;
    const std::uint16_t count = U16(coverage + 2);
    switch (U16(coverage)) {
        case 1:
            if (coverage + 4 + count * 2ull > end) return false;
            // Indexes run from 0 to count - 1, so maxIndex is one past the highest and works as a
            // count below.
            maxIndex = count;
            break;
        case 2:
            if (coverage + 4 + count * 6ull > end) return false;
            for (std::uint16_t r = 0; r < count; ++r) {
                const std::uint64_t record = coverage + 4 + r * 6ull;
                const std::uint16_t first = U16(record);
                const std::uint16_t last = U16(record + 2);
                if (last < first) continue;
                // A range of glyphs 40 to 44 starting at index 10 yields indexes 10 to 14, so top
                // is 15.
                const std::uint64_t top = std::uint64_t(U16(record + 4)) + (last - first) + 1;
                if (top > maxIndex) maxIndex = top;
            }
            break;
        default:
            return true;  // never followed
    }
    // Value format 4 is a horizontal advance alone, and 0 means nothing for the second glyph. That
    // fixes the sizes used below: 4 bytes for a glyph and its value, 2 for a class cell.
    if (U16(table + 4) != 4 || U16(table + 6) != 0) return true;  // a format that is skipped
    // Format 1 lists one 2-byte class per glyph after 6 bytes; format 2 has 6-byte ranges after 4.
    const auto classDefReadable = [&](std::uint64_t def) {
        if (def + 4 > end) return false;
        switch (U16(def)) {
            case 1:
                return def + 6 <= end && def + 6 + U16(def + 4) * 2ull <= end;
            case 2:
                return def + 4 + U16(def + 2) * 6ull <= end;
            default:
                return true;
        }
    };
    switch (U16(table)) {
        case 1: {
            if (table + 10 + maxIndex * 2 > end) return false;
            for (std::uint64_t k = 0; k < maxIndex; ++k) {
                // Set offsets count from the subtable, and a set is a 2-byte count followed by its
                // pairs.
                const std::uint64_t set = table + U16(table + 10 + k * 2);
                if (set + 2 > end || set + 2 + U16(set) * 4ull > end) return false;
            }
            return true;
        }
        case 2: {
            if (std::uint64_t(table) + 16 > end) return false;
            if (!classDefReadable(table + U16(table + 8)) ||
                !classDefReadable(table + U16(table + 10)))
                return false;
            // The matrix has a cell for each pair of classes: 10 by 20 classes need 16 + 400
            // bytes.
            return table + 16 + std::uint64_t(U16(table + 12)) * U16(table + 14) * 2 <= end;
        }
        default:
            return true;
    }
}

// Walks the outline as the rasteriser would, without drawing it. A composite calls this again for
// each component with depth one higher, so a glyph that includes itself ends in false once depth
// passes the limit.
bool TrueTypeValidator::GlyphReadable(int glyph, int depth) const {
    if (glyph < 0 || glyph >= numGlyphs_ || depth > kMaxComponentDepth) return false;
    const std::uint64_t begin = GlyphOffset(glyph);
    const std::uint64_t length = GlyphOffset(glyph + 1) - begin;
    // No data is normal for a glyph without ink, such as a space.
    if (length == 0) return true;
    if (length < 10) return false;
    const std::uint64_t at = glyf_.offset + begin;
    const std::uint64_t end = at + length;
    const auto contours = static_cast<std::int16_t>(U16(at));
    // The rasteriser sizes its bitmap from the box; an inverted one would make it negative.
    const auto signedAt = [&](std::uint64_t offset) {
        return static_cast<std::int16_t>(U16(offset));
    };
    // The header holds min x, min y, max x and max y at 2, 4, 6 and 8.
    if (signedAt(at + 2) > signedAt(at + 6) || signedAt(at + 4) > signedAt(at + 8)) return false;
    if (contours == 0) return true;
    if (contours > 0) {
        const std::uint64_t endPoints = at + 10;
        const std::uint64_t instructions = endPoints + contours * 2ull;
        if (instructions + 2 > end) return false;
        std::uint64_t p = instructions + 2 + U16(instructions);
        // The last end point is the highest point index, so 11 means 12 points.
        const std::uint32_t points = U16(instructions - 2) + 1u;
        std::uint64_t coordinateBytes = 0;
        std::uint32_t repeat = 0;
        std::uint8_t flags = 0;
        for (std::uint32_t i = 0; i < points; ++i) {
            // A repeat byte counts further points with the same flags: 3 covers four points in
            // all.
            if (repeat == 0) {
                if (p >= end) return false;
                flags = data_[p++];
                if (flags & 8) {
                    if (p >= end) return false;
                    repeat = data_[p++];
                }
            } else {
                --repeat;
            }
            // Bit 2 means a one-byte x. Without it, bit 16 means x is unchanged and takes no
            // bytes, and otherwise it takes two; bits 4 and 32 do the same for y. Flags of 0
            // therefore cost 4 bytes.
            coordinateBytes += (flags & 2) ? 1 : ((flags & 16) ? 0 : 2);
            coordinateBytes += (flags & 4) ? 1 : ((flags & 32) ? 0 : 2);
        }
        // Coordinates come after all the flags, so their total can be compared only once the flags
        // are read.
        return p + coordinateBytes <= end;
    }
    std::uint64_t p = at + 10;
    for (bool more = true; more;) {
        if (p + 4 > end) return false;
        const std::uint16_t flags = U16(p);
        const std::uint16_t component = U16(p + 2);
        // Components placed by matching points are not drawn by the rasteriser, and it reads
        // the index as signed.
        if (!(flags & 2) || component >= 0x8000) return false;
        // Four bytes of flags and glyph index, then two offsets, as words if bit 1 is set and as
        // bytes if not. A scale may follow: one value, two, or a 2 by 2 matrix.
        p += 4 + ((flags & 1) ? 4 : 2);
        if (flags & 8)
            p += 2;
        else if (flags & 64)
            p += 4;
        else if (flags & 128)
            p += 8;
        if (p > end) return false;
        if (!GlyphReadable(component, depth + 1)) return false;
        // Bit 32 announces another component, and the check at the top of the loop bounds its
        // header.
        more = (flags & 32) != 0;
    }
    return true;
}

}  // namespace engine
