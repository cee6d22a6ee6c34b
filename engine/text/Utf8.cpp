/*
 * Classifies the lead byte to get a sequence length and the permitted range of the second byte,
 * then folds in six bits per continuation byte. Each path through Next moves the index forward by
 * at least one byte, which is what lets Count finish on malformed text.
 */
#include "engine/text/Utf8.h"

#include <cassert>

namespace engine {

char32_t Utf8::Next(std::string_view text, std::size_t& index) {
    assert(index < text.size() && "Utf8::Next needs an index inside the text");
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only begin overlong forms, so they fall to the last branch. For C3 A9, value
    // starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++index;
        return kReplacement;
    }
    std::size_t i = index + 1;
    for (int k = 1; k < length; ++k, ++i) {
        // Text that ends inside a sequence leaves the index at the size, so the cut-off tail
        // counts as one character.
        if (i >= text.size()) {
            index = i;
            return kReplacement;
        }
        const unsigned char c = byte(i);
        const unsigned char min = k == 1 ? low : 0x80;
        const unsigned char max = k == 1 ? high : 0xBF;
        // E2 82 41 fails at the third byte: it gives one U+FFFD, and the next call reads 41 as
        // 'A'.
        if (c < min || c > max) {
            // The bad byte may start the next character, so it is not consumed.
            index = i;
            return kReplacement;
        }
        value = (value << 6) | (c & 0x3F);
    }
    index = i;
    return value;
}

std::size_t Utf8::Count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        Next(text, i);
    return count;
}

}  // namespace engine
