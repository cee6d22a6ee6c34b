#pragma once
// Everything a text layout depends on besides the text itself. Sizes are in the rectangle's local
// units; `scaleFactor` says how many screen pixels one unit covers, so that glyphs are placed on
// the real pixel grid while the output stays in local units.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextEnums.h"

namespace engine {

class Font;
class SpriteAtlas;

struct TextGenerationSettings {
    Font* font = nullptr;
    int fontSize = 14;  // the em size
    Color color = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;  // multiplies the distance from one baseline to the next
    // Markup: <b>…</b>, <color=#RRGGBB[AA] or a name>…</color>, <size=N>…</size>. Tags that are
    // unknown, malformed or never closed are shown as they are written.
    bool richText = false;
    // With rich text, <sprite=name> draws that sprite of this atlas inline: as tall as a line of
    // the size around it, as wide as its aspect gives, standing on the descent.
    const SpriteAtlas* spriteAtlas = nullptr;
    // Uses the largest size in [resizeTextMinSize, resizeTextMaxSize] at which the whole text
    // fits the rectangle, instead of fontSize.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // The rectangle's size; an axis of zero (or less) is unbounded: no wrapping on x, no
    // truncation on y, and the block is aligned around the pivot on that axis.
    Vector2 generationExtents;
    // Where the origin of the output lies in the rectangle, (0, 0) its bottom-left corner.
    Vector2 pivot{0.5f, 0.5f};
    float scaleFactor = 1;
};

}  // namespace engine
