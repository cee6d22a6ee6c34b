/*
 * Turns labels found in a text into coloured, underlined links that open a web address when
 * clicked. On waking, the unstyled text is kept in plainText_ and a marked-up copy goes back into
 * the text component. From then on labels are searched in the plain text while the layout is
 * generated from the marked-up one; the two meet through a character index that counts neither
 * tags nor line breaks. Each late update reports an opener that has failed since and lays the
 * underlines again after a size change. A click is traced from screen point to local point to
 * character to link, and the address is checked before an opener is started.
 */
#include "src/consent/UI_HyperlinkText.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/render/RenderFrame.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace Quillmere {
namespace {

// The layout's index of the character at a byte offset: code points, line breaks not counted.
int CharacterIndex(std::string_view text, std::size_t byteOffset) {
    // UTF-8 continuation bytes (10xxxxxx) belong to the character already counted. In "é\nab" the
    // letter b is at byte 4, and its index is 2: é counts once, the line break not at all, then a.
    int index = 0;
    for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80 || c == '\n') continue;
        ++index;
    }
    return index;
}

// Line breaks inside a label are left out here too, so a label's first index plus this count is
// the index just past it.
int CodePointCount(std::string_view text) {
    return CharacterIndex(text, text.size());
}

}  // namespace

// The links must be set before this runs, since colouring happens only here; clicks and underlines
// read the list each time they are worked out.
void UI_HyperlinkText::Awake() {
    if (engine::Text* text = GetComponent<engine::Text>()) StyleLinks(*text);
}

// Markup would be found in a text that holds angle brackets of its own; such a text is shown as
// it is, only underlined.
void UI_HyperlinkText::StyleLinks(engine::Text& text) {
    plainText_ = text.text();
    if (plainText_.find('<') != std::string::npos) {
        // With rich text off the brackets are ordinary characters in the layout as well, so its
        // indices still agree with plainText_.
        text.SetSupportRichText(false);
        return;
    }
    const engine::Color32 c(linkColor);
    // Holds "#RRGGBBAA" and its terminator, ten bytes; opaque red gives #FF0000FF.
    char color[16];
    std::snprintf(color, sizeof color, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    std::string styled;
    for (std::size_t at = 0; at < plainText_.size();) {
        // Picks the earliest label from `at` on. npos is the largest size_t, so a label that is
        // not found cannot win, and the strict comparison gives a tie to the link listed first:
        // with "Privacy" before "Privacy Policy", the shorter one is coloured.
        std::size_t best = std::string::npos, length = 0;
        for (const Link& link : links) {
            // An empty label would match at `at` with length zero, and the outer loop would never
            // advance.
            if (link.label.empty()) continue;
            const std::size_t found = plainText_.find(link.label, at);
            if (found < best) best = found, length = link.label.size();
        }
        if (best == std::string::npos) {
            styled.append(plainText_, at, std::string::npos);
            break;
        }
        styled.append(plainText_, at, best - at);
        styled +=
            std::string("<color=") + color + ">" + plainText_.substr(best, length) + "</color>";
        // Going on behind the whole label keeps colour tags from nesting or crossing.
        at = best + length;
    }
    text.SetSupportRichText(true);
    text.SetText(styled);
}

void UI_HyperlinkText::LateUpdate() {
    if (opening_ && opening_->load() == FileSystem::ProcessState::Failed) {
        // Cleared before the event, so the failure is raised once and a handler that opens another
        // link keeps the new status.
        opening_.reset();
        onOpenFailed.Invoke(openingUrl_);
    }
    engine::Text* text = GetComponent<engine::Text>();
    // The stored size starts at -1, -1, so the first ordinary size places the bars. Only the size
    // is compared: a new text or font size alone does not move them.
    if (text && text->rectTransform().rect().size() != underlinedSize_) PlaceUnderlines(*text);
}

// A thin bar under each line's run of each link, laid out from the same generator the text
// draws with, again whenever the text's rectangle changes size.
void UI_HyperlinkText::PlaceUnderlines(engine::Text& text) {
    underlinedSize_ = text.rectTransform().rect().size();
    for (engine::Ref<engine::GameObject>& line : underlines_) {
        if (line) engine::Object::Destroy(line.get());
    }
    underlines_.clear();
    if (!text.font() || plainText_.empty()) return;
    engine::TextGenerator generator;
    std::vector<engine::UIVertex> vertices;
    generator.Populate(text.text(), text.GetGenerationSettings(underlinedSize_), vertices);
    const auto& lines = generator.lines();
    const auto& characters = generator.characters();
    const float size = static_cast<float>(text.fontSize());
    // Seven percent of the font size but at least 2: size 20 gives 1.4 and so 2, size 50 gives
    // 3.5.
    const float thickness = std::max(2.0f, 0.07f * size);
    const engine::Vector2 pivot = text.rectTransform().pivot();
    for (const Link& link : links) {
        if (link.label.empty()) continue;
        for (std::size_t at = plainText_.find(link.label); at != std::string::npos;
             at = plainText_.find(link.label, at + 1)) {
            const int first = CharacterIndex(plainText_, at);
            const int end = first + CodePointCount(link.label);
            // A label that wraps gets one bar per line. With characters 10 to 17 and lines
            // starting at 0 and 14, the runs are 10 to 13 and 14 to 17.
            for (std::size_t l = 0; l < lines.size(); ++l) {
                const int lineEnd = l + 1 < lines.size() ? lines[l + 1].startCharIdx
                                                         : generator.characterCountVisible();
                const int from = std::max(first, lines[l].startCharIdx);
                const int to = std::min(end, lineEnd);
                // Skips lines the label does not touch, and runs that reach past the laid-out
                // characters, which would be read out of bounds below.
                if (from >= to || static_cast<std::size_t>(to) > characters.size()) continue;
                const engine::UICharInfo& a = characters[static_cast<std::size_t>(from)];
                const engine::UICharInfo& b = characters[static_cast<std::size_t>(to - 1)];
                const float left = a.cursorPos.x, right = b.cursorPos.x + b.charWidth;
                const float baseline = lines[l].topY - text.font()->ascent() * size;
                engine::GameObject& bar = engine::GameObject::Create("Underline", &transform());
                bar.SetLayer(gameObject().layer());
                auto& rect = bar.AddComponent<engine::RectTransform>();
                // Both anchors sit on the text's pivot, so the anchored position is measured from
                // the same origin as the generator's coordinates.
                rect.SetAnchorMin(pivot);
                rect.SetAnchorMax(pivot);
                rect.SetPivot({0.0f, 1.0f});
                rect.SetSizeDelta({right - left, thickness});
                // With the bar's own pivot at its top left, this puts its top edge 8 percent of
                // the font size below the baseline: 4 units at size 50.
                rect.SetAnchoredPosition({left, baseline - 0.08f * size});
                auto& image = bar.AddComponent<engine::Image>();
                image.SetColor(linkColor);
                // The bar must not take the pointer, or a click on the underline would miss the
                // text that handles it.
                image.SetRaycastTarget(false);
                underlines_.emplace_back(&bar);
            }
        }
    }
}

void UI_HyperlinkText::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerEventData::InputButton::Left) return;
    if (const Link* link = LinkAt(eventData.position)) OpenLink(link->url);
}

// The result points into `links` and is valid only while that vector is unchanged. Where labels
// overlap, the link listed first wins.
const UI_HyperlinkText::Link* UI_HyperlinkText::LinkAt(const engine::Vector2& screenPoint) const {
    const engine::Text* text = GetComponent<engine::Text>();
    if (!text) return nullptr;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            text->rectTransform(), screenPoint, camera.get(), local))
        return nullptr;
    const std::optional<int> character = CharacterAt(*text, local);
    if (!character) return nullptr;
    // Before waking, plainText_ is empty and the component still holds the text as written.
    const std::string& source = plainText_.empty() ? text->text() : plainText_;
    for (const Link& link : links) {
        if (link.label.empty()) continue;
        for (std::size_t at = source.find(link.label); at != std::string::npos;
             at = source.find(link.label, at + 1)) {
            const int first = CharacterIndex(source, at);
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
    generator.Populate(text.text(), text.GetGenerationSettings(text.rectTransform().rect().size()),
                       vertices);
    const auto& lines = generator.lines();
    const auto& characters = generator.characters();
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const engine::UILineInfo& line = lines[l];
        // Here y grows upwards, so a line reaches from topY down by its height.
        if (local.y > line.topY || local.y < line.topY - line.height) continue;
        const int end =
            l + 1 < lines.size() ? lines[l + 1].startCharIdx : generator.characterCountVisible();
        for (int c = line.startCharIdx; c < end && c < static_cast<int>(characters.size()); ++c) {
            const engine::UICharInfo& info = characters[static_cast<std::size_t>(c)];
            // The right edge is excluded, so a point on the border of two characters belongs to
            // the second; a point beside the line's characters matches none.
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

bool UI_HyperlinkText::OpenLink(const std::string& url) {
    // A refused address returns false without raising onOpenFailed; the event is for an address
    // that was tried.
    if (!IsWebAddress(url)) return false;
    const std::vector<std::string> command{"xdg-open", url};
    bool started = false;
    if (launch) {
        started = launch(command);
    } else {
        // Replaces the status of an earlier opener, so only the latest is watched. Null means it
        // did not start and is reported below; a later failure is picked up by LateUpdate.
        opening_ = FileSystem::SpawnWatched(command);
        openingUrl_ = url;
        started = opening_ != nullptr;
    }
    if (!started) onOpenFailed.Invoke(url);
    return started;
}

}  // namespace Quillmere
