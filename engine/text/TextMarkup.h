#pragma once
// Turns a label's UTF-8 text into characters with their style. With rich text on, it reads the
// tags <b>, <color=…> and <size=N> with their closing forms; a tag counts only when it is
// known, well formed and closed later on, otherwise it is shown as it is written. Tags of one
// kind nest; tags of different kinds may close in any order.
//
// Given a sprite atlas, <sprite=name> (the name may be quoted) stands for that sprite of the atlas,
// drawn in the text as one character (U+FFFC); it has no closing form. A name the atlas does not
// hold, like any unknown tag, is shown as written.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

class Sprite;
class SpriteAtlas;

class TextMarkup {
public:
    struct Char {
        char32_t code = 0;
        float size = 0;  // from a size tag, in local units; 0 for the label's own size
        Color32 color;
        bool bold = false;
        const Sprite* sprite = nullptr;  // the picture this character stands for, if any
    };

    static constexpr char32_t kSpriteCharacter = 0xFFFC;

    // Replaces `out` with the characters of `text`. Reuses its own buffers: no allocation once
    // they have grown to the text.
    void Parse(std::string_view text, bool richText, Color32 color, std::vector<Char>& out,
               const SpriteAtlas* sprites = nullptr);

    // "#RRGGBB", "#RRGGBBAA" or a colour name such as "red"; false when it is neither.
    static bool ParseColor(std::string_view value, Color32& color);

private:
    enum class Kind : unsigned char { Bold, Color, Size, Sprite };
    struct Tag {
        std::size_t start = 0;
        std::size_t length = 0;
        Kind kind = Kind::Bold;
        bool closing = false;
        bool matched = false;
        Color32 color;
        float size = 0;
        const Sprite* sprite = nullptr;
    };

    static bool ReadTag(std::string_view text, std::size_t start, const SpriteAtlas* sprites,
                        Tag& tag);

    std::vector<Tag> tags_;
    std::vector<Color32> colors_;
    std::vector<float> sizes_;
};

}  // namespace engine
