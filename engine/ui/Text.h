#pragma once
// A label: its text laid out in its rectangle by the engine's text generator, in its font's atlas.
// Every setting that changes the layout marks the geometry dirty; a font whose atlas grows marks
// every label using it dirty, since the glyphs' texture coordinates moved.
//
// A label can cast a drop shadow: each glyph is drawn once more beneath itself, moved by
// shadowDistance (in the label's units, y up) and in shadowColor, its alpha times the glyph's.
// A clear shadow colour (the default) draws none. It keeps a light label legible over a light
// background.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextEnums.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class SpriteAtlas;

class Text : public MaskableGraphic {
public:
    Text() = default;
    ~Text() override;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // The engine's default font until one is set.
    const std::shared_ptr<Font>& font() const;
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool rich);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool bestFit);
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int size);

    float preferredWidth();
    float preferredHeight();
    // The generator of the last rebuild: lines, characters, the size best fit chose.
    const TextGenerator& cachedTextGenerator() const { return generator_; }
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;

    const Color& shadowColor() const { return shadowColor_; }
    void SetShadowColor(const Color& color);
    const Vector2& shadowDistance() const { return shadowDistance_; }
    void SetShadowDistance(const Vector2& distance);

    const Texture2D* mainTexture() const override;
    bool distanceField() const override;

    void OnDisable() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // The atlas whose sprites <sprite=name> draws in the text; a plain label has none.
    virtual const SpriteAtlas* inlineSprites() const { return nullptr; }

private:
    void Listen();
    void StopListening();

    std::string text_;
    mutable std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    Color shadowColor_ = Color(0, 0, 0, 0);
    Vector2 shadowDistance_{1, -1};

    TextGenerator generator_;
    std::vector<UIVertex> glyphs_;
    std::shared_ptr<Font> listened_;
    std::uint64_t atlasListener_ = 0;
};

}  // namespace engine
