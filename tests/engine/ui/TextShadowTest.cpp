/*
 * Draws a three-character label on an overlay canvas and compares the vertices of three frames:
 * without a shadow, with one, and with a fully clear one. Each change needs a Step before the
 * render system's last frame shows it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

TEST(TextShadow, EachGlyphIsDrawnOnceMoreBeneathItselfInTheShadowColour) {
    Runtime rt;
    GameObject& canvas = GameObject::Create("canvas");
    canvas.AddComponent<Canvas>();
    Text& label = GameObject::Create("label", &canvas.transform()).AddComponent<Text>();
    label.rectTransform().SetSizeDelta({300, 80});
    label.SetFontSize(40);
    label.SetText("-12");
    label.SetColor(Color(1, 1, 1, 0.5f));
    rt.Step();
    // A copy, because the loop below still needs these vertices after the next Step has drawn
    // another frame. Four vertices for each of three glyphs make 12.
    const std::vector<UIVertex> plain = RenderSystem::Get().lastFrame().uiVertices;
    ASSERT_EQ(plain.size(), 12u) << "three glyphs";

    label.SetShadowColor(Color(0, 0, 0.4f, 0.8f));
    label.SetShadowDistance({3, -4});
    rt.Step();
    const std::vector<UIVertex>& shaded = RenderSystem::Get().lastFrame().uiVertices;
    ASSERT_EQ(shaded.size(), 24u);
    for (std::size_t v = 0; v < plain.size(); ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(shaded[v].position, plain[v].position + Vector3(3, -4, 0)) << "the shadow first";
        // Blue is 0.4 * 255 = 102. Alpha is 0.8 * 0.5 = 0.4, which is 102 again.
        EXPECT_EQ(shaded[v].color, Color32(0, 0, 102, 102)) << "its alpha times the glyph's";
        EXPECT_EQ(shaded[v].uv, plain[v].uv);
        EXPECT_EQ(shaded[plain.size() + v].position, plain[v].position) << "then the glyph over it";
        EXPECT_EQ(shaded[plain.size() + v].color, plain[v].color);
    }

    label.SetShadowColor(Color(0, 0, 0, 0));
    rt.Step();
    EXPECT_EQ(RenderSystem::Get().lastFrame().uiVertices.size(), 12u)
        << "a clear shadow draws nothing";
}

}  // namespace
}  // namespace engine
