/*
 * Styles a label in two passes. The first finds the tags and pairs each closing tag with the
 * nearest earlier unpaired tag of its kind; the second walks the bytes, skips the paired tags,
 * keeps the current style on stacks and decodes everything else to characters. Pairing has to be
 * finished first, because at an opening tag the walk must already know whether to apply it or show
 * it as text. The tag list and the stacks are members, so their storage is reused, and Parse
 * clears them itself.
 */
#include "engine/text/TextMarkup.h"

#include <charconv>

#include "engine/render/SpriteAtlas.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 color;
};

// Names are compared exactly, so "Red" is not found and a tag using it stays text.
constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},
    {"blue", {0, 0, 255, 255}},          {"brown", {165, 42, 42, 255}},
    {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},      {"gray", {128, 128, 128, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},     {"maroon", {128, 0, 0, 255}},
    {"navy", {0, 0, 128, 255}},          {"olive", {128, 128, 0, 255}},
    {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},           {"silver", {192, 192, 192, 255}},
    {"teal", {0, 128, 128, 255}},        {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
};

// Tags longer than this are text: it bounds the search for '>' in long labels.
constexpr std::size_t kMaxTagLength = 32;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view value) {
    // The size test keeps a lone quote from pairing with itself; unequal quotes stay part of the
    // value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

// Writes color only on success, so a failed call leaves the caller's value as it was.
bool TextMarkup::ParseColor(std::string_view value, Color32& color) {
    if (!value.empty() && value.front() == '#') {
        if (value.size() != 7 && value.size() != 9) return false;
        // Alpha starts at 255 for the six-digit form. For "#FF8000", i takes 1, 3 and 5 and fills
        // the first three channels with 255, 128 and 0.
        unsigned char channels[4] = {0, 0, 0, 255};
        for (std::size_t i = 1; i < value.size(); i += 2) {
            const int high = HexDigit(value[i]);
            const int low = HexDigit(value[i + 1]);
            if (high < 0 || low < 0) return false;
            channels[(i - 1) / 2] = static_cast<unsigned char>(high * 16 + low);
        }
        color = Color32{channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    for (const auto& named : kNamedColors) {
        if (named.name == value) {
            color = named.color;
            return true;
        }
    }
    return false;
}

// Reads the tag whose '<' is at start. True means well formed, not yet paired, except for a
// sprite, which needs no partner. After false, tag may be half filled, and Parse drops it.
bool TextMarkup::ReadTag(std::string_view text, std::size_t start, const SpriteAtlas* sprites,
                         Tag& tag) {
    const std::size_t close = text.find('>', start + 1);
    if (close == std::string_view::npos || close - start + 1 > kMaxTagLength) return false;
    std::string_view body = text.substr(start + 1, close - start - 1);
    tag = Tag{};
    tag.start = start;
    tag.length = close - start + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : Unquote(body.substr(equals + 1));
    // Kept apart from value because "b=" has an empty value and must be refused, while plain "b"
    // is accepted.
    const bool hasValue = equals != std::string_view::npos;
    if (name == "b") {
        tag.kind = Kind::Bold;
        return !hasValue;
    }
    if (name == "color") {
        tag.kind = Kind::Color;
        return tag.closing ? !hasValue : hasValue && ParseColor(value, tag.color);
    }
    if (name == "size") {
        tag.kind = Kind::Size;
        if (tag.closing) return !hasValue;
        if (!hasValue) return false;
        const char* end = value.data() + value.size();
        const auto result = std::from_chars(value.data(), end, tag.size);
        // The number must fill the whole value, so "12px", an empty value, zero and negatives all
        // leave the tag as text.
        return result.ec == std::errc{} && result.ptr == end && tag.size > 0;
    }
    if (name == "sprite") {
        tag.kind = Kind::Sprite;
        if (tag.closing || !hasValue || !sprites) return false;
        tag.sprite = sprites->Find(value);
        // Stands alone: nothing closes it.
        tag.matched = tag.sprite != nullptr;
        return tag.matched;
    }
    return false;
}

void TextMarkup::Parse(std::string_view text, bool richText, Color32 color, std::vector<Char>& out,
                       const SpriteAtlas* sprites) {
    out.clear();
    tags_.clear();
    if (richText) {
        for (std::size_t i = text.find('<'); i != std::string_view::npos;) {
            Tag tag;
            if (ReadTag(text, i, sprites, tag)) {
                if (tag.closing) {
                    // Goes backwards to reach the innermost candidate. With a red tag, then a blue
                    // one, and a single closing color tag, blue is paired and red is shown as
                    // written.
                    for (std::size_t k = tags_.size(); k-- > 0;) {
                        Tag& open = tags_[k];
                        if (open.kind != tag.kind || open.closing || open.matched) continue;
                        open.matched = tag.matched = true;
                        break;
                    }
                }
                tags_.push_back(tag);
                i = text.find('<', i + tag.length);
            } else {
                // Steps only past this '<', since a real tag may begin inside the refused stretch,
                // as with two '<' in a row.
                i = text.find('<', i + 1);
            }
        }
    }

    colors_.clear();
    sizes_.clear();
    // A depth and not a flag, so closing an inner bold tag leaves the outer one in force.
    int boldDepth = 0;
    std::size_t next = 0;  // the next tag to reach
    for (std::size_t i = 0; i < text.size();) {
        // Passing over an unpaired tag leaves its bytes in place, and they are decoded below like
        // other characters.
        while (next < tags_.size() && !tags_[next].matched)
            ++next;
        if (next < tags_.size() && tags_[next].start == i) {
            const Tag& tag = tags_[next++];
            switch (tag.kind) {
                case Kind::Bold:
                    boldDepth += tag.closing ? -1 : 1;
                    break;
                case Kind::Color:
                    // A paired closing tag has its opening tag earlier in the list, so the stack
                    // holds an entry to pop.
                    if (tag.closing)
                        colors_.pop_back();
                    else
                        colors_.push_back(tag.color);
                    break;
                case Kind::Size:
                    if (tag.closing)
                        sizes_.pop_back();
                    else
                        sizes_.push_back(tag.size);
                    break;
                case Kind::Sprite: {
                    // A picture keeps its own colours; only the label's alpha fades it.
                    Char c;
                    c.code = kSpriteCharacter;
                    c.sprite = tag.sprite;
                    c.bold = boldDepth > 0;
                    c.size = sizes_.empty() ? 0.0f : sizes_.back();
                    c.color = Color32{255, 255, 255, color.a};
                    out.push_back(c);
                    break;
                }
            }
            i += tag.length;
            continue;
        }
        Char c;
        c.code = Utf8::Next(text, i);
        c.bold = boldDepth > 0;
        c.size = sizes_.empty() ? 0.0f : sizes_.back();
        if (colors_.empty()) {
            c.color = color;
        } else {
            // The label's own alpha still applies, so fading a label fades its coloured parts.
            c.color = colors_.back();
            // Adding 127 rounds to the nearest value: 128 with 128 gives 16511 / 255 = 64, and 255
            // with 255 stays 255.
            c.color.a = static_cast<std::uint8_t>((c.color.a * color.a + 127) / 255);
        }
        out.push_back(c);
    }
}

}  // namespace engine
