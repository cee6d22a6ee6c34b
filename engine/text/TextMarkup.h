#pragma once
// Turns a label's UTF-8 text into characters with their style. With rich text on, it reads the
// tags <b>, <color=…> and <size=N> with their closing forms; a tag counts only when it is
// known, well formed and closed later on, otherwise it is shown as it is written. Tags of one
// kind nest; tags of different kinds may close in any order.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

class TextMarkup {
public:
    struct Char {
        char32_t code = 0;
        float size = 0;  // from a size tag, in local units; 0 for the label's own size
        Color32 color;
        bool bold = false;
    };

    // Replaces `out` with the characters of `text`. Reuses its own buffers: no allocation once
    // they have grown to the text.
    void Parse(std::string_view text, bool richText, Color32 color, std::vector<Char>& out);

    // "#RRGGBB", "#RRGGBBAA" or a colour name such as "red"; false when it is neither.
    static bool ParseColor(std::string_view value, Color32& color);

private:
    enum class Kind : unsigned char { Bold, Color, Size };
    struct Tag {
        std::size_t start = 0;
        std::size_t length = 0;
        Kind kind = Kind::Bold;
        bool closing = false;
        bool matched = false;
        Color32 color;
        float size = 0;
    };

    static bool ReadTag(std::string_view text, std::size_t start, Tag& tag);

    std::vector<Tag> tags_;
    std::vector<Color32> colors_;
    std::vector<float> sizes_;
};

}  // namespace engine
