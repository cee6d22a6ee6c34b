/*
 * Turns a click into a web address and hands that to the launcher. The screen point becomes a
 * point in the text's rectangle, then a character of a fresh layout, and last the link whose label
 * covers that character. Layout and labels meet in one numbering, code points without line breaks,
 * so both sides must count alike. Each step that finds nothing ends the search, and the click then
 * does nothing.
 */
#include "src/consent/UI_HyperlinkText.h"

#include <cstddef>
#include <string_view>

#include "engine/render/RenderFrame.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace Quillmere {
namespace {

// The layout's index of the character at a byte offset: code points, line breaks not counted.
int CharacterIndex(std::string_view text, std::size_t byteOffset) {
    int index = 0;
    for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Skips UTF-8 continuation bytes (10xxxxxx), so a character counts once, at its lead byte.
        // In "é\nab" the b is at byte 4, and its index is 2: é and a count, the second byte of é
        // and the line break do not.
        if ((c & 0xC0) == 0x80 || c == '\n') continue;
        ++index;
    }
    return index;
}

int CodePointCount(std::string_view text) {
    return CharacterIndex(text, text.size());
}

}  // namespace

void UI_HyperlinkText::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerEventData::InputButton::Left) return;
    if (const Link* link = LinkAt(eventData.position)) OpenLink(link->url);
}

// The result points into `links`, so it is valid only until that vector changes. Where labels
// overlap, the earlier link wins.
const UI_HyperlinkText::Link* UI_HyperlinkText::LinkAt(const engine::Vector2& screenPoint) const {
    const engine::Text* text = GetComponent<engine::Text>();
    if (!text) return nullptr;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            text->rectTransform(), screenPoint, camera.get(), local))
        return nullptr;
    const std::optional<int> character = CharacterAt(*text, local);
    if (!character) return nullptr;
    for (const Link& link : links) {
        if (link.label.empty()) continue;
        // Tries each occurrence of the label, not just the first. For "Terms" in "See Terms",
        // first is 4 and end is 9, so characters 4 to 8 hit.
        for (std::size_t at = text->text().find(link.label); at != std::string::npos;
             at = text->text().find(link.label, at + 1)) {
            const int first = CharacterIndex(text->text(), at);
            const int end = first + CodePointCount(link.label);
            if (*character >= first && *character < end) return &link;
        }
    }
    return nullptr;
}

std::optional<int> UI_HyperlinkText::CharacterAt(const engine::Text& text,
                                                 const engine::Vector2& local) const {
    if (!text.font()) return std::nullopt;
    // Laid out afresh rather than read from the last drawn frame, which may not exist yet.
    engine::TextGenerator generator;
    std::vector<engine::UIVertex> vertices;
    // Uses the text's own settings and present size, so that lines break where they do on screen.
    generator.Populate(text.text(), text.GetGenerationSettings(text.rectTransform().rect().size()),
                       vertices);
    const auto& lines = generator.lines();
    const auto& characters = generator.characters();
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const engine::UILineInfo& line = lines[l];
        // Y grows upwards: a line with topY 100 and height 20 takes y from 80 to 100.
        if (local.y > line.topY || local.y < line.topY - line.height) continue;
        // A line ends where the next one starts; the last one ends at the visible count.
        const int end =
            l + 1 < lines.size() ? lines[l + 1].startCharIdx : generator.characterCountVisible();
        for (int c = line.startCharIdx; c < end && c < static_cast<int>(characters.size()); ++c) {
            const engine::UICharInfo& info = characters[static_cast<std::size_t>(c)];
            if (local.x >= info.cursorPos.x && local.x < info.cursorPos.x + info.charWidth)
                return c;
        }
    }
    return std::nullopt;
}

bool UI_HyperlinkText::IsWebAddress(const std::string& url) {
    const std::string_view view(url);
    const bool web = view.starts_with("https://") || view.starts_with("http://");
    if (!web) return false;
    for (const char c : view) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool UI_HyperlinkText::OpenLink(const std::string& url) const {
    if (!IsWebAddress(url) || !launch) return false;
    return launch({"xdg-open", url});
}

}  // namespace Quillmere
