/*
 * Turns a string and its layout settings into coloured quads. The setters store a value and mark
 * the vertices dirty; the work waits for OnPopulateMesh, which gathers the settings, lets the
 * generator fill glyphs_ and copies shadow, glyph and picture quads into the helper in drawing
 * order. The preferred sizes use the same generator and settings with other extents. The label
 * keeps at most one listener on a font, so that a rebuilt atlas marks it dirty again.
 */
#include "engine/ui/Text.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

// The listener captures this, so it has to leave the font before the label goes; the font can
// outlive the label.
Text::~Text() {
    StopListening();
}

void Text::SetText(std::string_view text) {
    if (text_ == text) return;
    text_.assign(text);
    SetVerticesDirty();
}

// Fetches the default on first use and keeps it, hence the mutable font_. A null passed to SetFont
// brings the default back here.
const std::shared_ptr<Font>& Text::font() const {
    if (!font_) font_ = Font::Default();
    return font_;
}

// While the label is off, the move to the new font's listeners waits for the next OnPopulateMesh.
void Text::SetFont(std::shared_ptr<Font> font) {
    if (font_ == font) return;
    font_ = std::move(font);
    if (isActiveAndEnabled()) Listen();
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    verticalOverflow_ = mode;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    SetVerticesDirty();
}

void Text::SetShadowColor(const Color& color) {
    shadowColor_ = color;
    SetVerticesDirty();
}

void Text::SetShadowDistance(const Vector2& distance) {
    shadowDistance_ = distance;
    SetVerticesDirty();
}

void Text::SetSupportRichText(bool rich) {
    richText_ = rich;
    SetVerticesDirty();
}

void Text::SetResizeTextForBestFit(bool bestFit) {
    bestFit_ = bestFit;
    SetVerticesDirty();
}

void Text::SetResizeTextMinSize(int size) {
    bestFitMin_ = size;
    SetVerticesDirty();
}

void Text::SetResizeTextMaxSize(int size) {
    bestFitMax_ = size;
    SetVerticesDirty();
}

const Texture2D* Text::mainTexture() const {
    const std::shared_ptr<Font>& f = font();
    return f && f->atlas() ? f->atlas().get() : Graphic::mainTexture();
}

bool Text::distanceField() const {
    const std::shared_ptr<Font>& f = font();
    return f && f->distanceField();
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextGenerationSettings s;
    s.font = font().get();
    s.fontSize = fontSize_;
    s.color = color();
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.spriteAtlas = inlineSprites();
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = bestFitMin_;
    s.resizeTextMaxSize = bestFitMax_;
    s.generationExtents = extents;
    s.pivot = rectTransform().pivot();
    const Canvas* c = canvas();
    s.scaleFactor = c ? c->scaleFactor() : 1.0f;
    return s;
}

float Text::preferredWidth() {
    return generator_.GetPreferredWidth(text_, GetGenerationSettings(Vector2::zero));
}

// The height depends on where lines wrap, so the rectangle's current width goes in.
float Text::preferredHeight() {
    return generator_.GetPreferredHeight(
        text_, GetGenerationSettings(Vector2(rectTransform().rect().width, 0.0f)));
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    if (!font()) return;
    // Comes before Populate, since laying out text can itself grow the atlas, and this label must
    // hear of it.
    Listen();
    const Rect r = rectTransform().rect();
    const TextGenerationSettings settings = GetGenerationSettings(r.size());
    generator_.Populate(text_, settings, glyphs_);
    // Glyph quads come first, inline pictures after them; only glyphs cast the shadow.
    const auto sprites = static_cast<std::size_t>(generator_.firstSpriteVertex());
    if (shadowColor_.a > 0) {
        const Color32 shade(shadowColor_);
        // The shadows get a loop of their own ahead of the glyphs, so that no shadow covers a
        // neighbouring glyph.
        for (std::size_t i = 0; i + 3 < glyphs_.size() && i < sprites; i += 4) {
            UIVertex quad[4];
            for (int k = 0; k < 4; ++k) {
                quad[k] = glyphs_[i + static_cast<std::size_t>(k)];
                quad[k].position += Vector3(shadowDistance_.x, shadowDistance_.y, 0);
                // Alphas multiply as bytes: a shadow of 128 under a glyph of 200 gives 128 * 200 /
                // 255 = 100.
                quad[k].color = {shade.r, shade.g, shade.b,
                                 static_cast<std::uint8_t>(shade.a * quad[k].color.a / 255)};
            }
            vh.AddUIVertexQuad(quad);
        }
    }
    for (std::size_t i = 0; i + 3 < glyphs_.size(); i += 4) {
        // Reached once, at the first picture's vertex; the quads from there on sample the sprite
        // atlas, not as a distance field.
        if (i == sprites) vh.SwitchTexture(settings.spriteAtlas->texture().get(), false);
        vh.AddUIVertexQuad(&glyphs_[i]);
    }
}

// Returns early when the font is already listened to, so calling it on each rebuild adds no second
// listener. listened_ shares ownership of the font, so its event still exists when StopListening
// removes the listener, even after font_ has changed.
void Text::Listen() {
    const std::shared_ptr<Font>& f = font();
    if (listened_ == f) return;
    StopListening();
    if (!f) return;
    listened_ = f;
    atlasListener_ = f->atlasRebuilt().AddListener([this] { SetVerticesDirty(); });
}

void Text::StopListening() {
    if (listened_) listened_->atlasRebuilt().RemoveListener(atlasListener_);
    listened_.reset();
    atlasListener_ = 0;
}

// The font stays listened to while the label is off: a rebuilt atlas only marks it dirty, and a
// label shown and hidden again and again (a pooled damage number) would otherwise join and leave
// the font's listeners, copying that list, each time.
void Text::OnDisable() {
    MaskableGraphic::OnDisable();
}

}  // namespace engine
