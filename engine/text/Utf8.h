#pragma once
// UTF-8 decoding for text layout. Malformed input never stops a label from drawing: each
// ill-formed sequence (a stray continuation byte, a truncated or overlong sequence, a surrogate,
// a value past U+10FFFF) reads as one U+FFFD and decoding resumes at the next byte that can
// start a character.

#include <cstddef>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The character starting at `index`, which moves past it; `index` must be below size.
    static char32_t Next(std::string_view text, std::size_t& index);
    // How many characters Next yields for the whole text.
    static std::size_t Count(std::string_view text);
};

}  // namespace engine
