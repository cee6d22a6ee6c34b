/*
 * Builds small canvases, steps the runtime once for each frame, and checks the batches, indices
 * and vertices the render system was handed. The fixture supplies a canvas at scale 2 and helpers
 * that add an image, draw a frame and measure a batch. Expected boxes are worked out from the
 * screen centre (360, 640), with canvas units doubled on the fixture's canvas. Several tests also
 * read the canvas system's rebuild count, which tells a change that needs new geometry from one
 * that is applied to geometry already built.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/internal/UICanvasSystem.h"

namespace engine {
namespace {

// A 720x1280 screen with an overlay canvas drawn at scale 2.
class UIFrame : public ::testing::Test {
protected:
    // The position is the offset of the image's centre from its parent's centre, in canvas units.
    Image& AddImage(const char* name, Transform& parent, Vector2 position, Vector2 size) {
        Image& image = GameObject::Create(name, &parent).AddComponent<Image>();
        image.rectTransform().SetSizeDelta(size);
        image.rectTransform().SetAnchoredPosition(position);
        return image;
    }
    // Changes made by a test reach the frame only through this step. The result is a reference,
    // not a copy, so the tests read what they need from one frame before asking for the next.
    const RenderFrame& Frame() {
        rt.Step();
        return RenderSystem::Get().lastFrame();
    }
    // The screen box of the vertices of batch `b`.
    static Rect Bounds(const RenderFrame& f, const UIBatch& b) {
        // The infinities are replaced by the first vertex. Walking the batch's index range, and
        // not the vertex list, keeps out vertices of other batches; a batch without indices would
        // give no meaningful box.
        Vector2 min = Vector2::positiveInfinity, max = Vector2::negativeInfinity;
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            const Vector3& p = f.uiVertices[f.uiIndices[i]].position;
            min = Vector2::Min(min, p);
            max = Vector2::Max(max, p);
        }
        return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    }

    // Declared first so that the runtime exists before the initialisers below create objects, and
    // is destroyed after the other members. In the same way canvasObject must come before canvas,
    // which is added to it.
    Runtime rt;
    GameObject& canvasObject = GameObject::Create("canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    // At scale 2 the 720x1280 screen measures 360x640 canvas units.
    void SetUp() override { canvasObject.AddComponent<CanvasScaler>().SetScaleFactor(2); }
    // Its texture differs from the white one that images without a sprite use, so giving an image
    // this sprite forces a separate batch between white neighbours.
    std::shared_ptr<Sprite> sprite =
        Sprite::Create(std::make_shared<Texture2D>(4, 4), Rect(0, 0, 4, 4));
};

TEST_F(UIFrame, OverlayVerticesAreScreenPixelsThroughTheCanvasScale) {
    AddImage("bar", canvas.transform(), {10, 20}, {100, 50});
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.uiBatches.size(), 1u);
    const UIBatch& b = f.uiBatches[0];
    EXPECT_FALSE(b.worldSpace);
    EXPECT_EQ(b.texture, Texture2D::whiteTexture().get());
    EXPECT_EQ(b.indexCount, 6u);
    // The centre lies at (360 + 20, 640 + 40) = (380, 680) and the size doubles to 200x100, so the
    // box runs from (280, 630) to (480, 730).
    EXPECT_EQ(Bounds(f, b), Rect::MinMaxRect(360 + 2 * (10 - 50), 640 + 2 * (20 - 25),
                                             360 + 2 * (10 + 50), 640 + 2 * (20 + 25)));
}

TEST_F(UIFrame, CanvasGroupAlphaAndTintMultiplyTheColourWithoutRebuilding) {
    GameObject& panel = GameObject::Create("panel", &canvas.transform());
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    Image& image = AddImage("image", panel.transform(), {0, 0}, {10, 10});
    image.SetColor(Color(1, 0, 0, 0.8f));
    const RenderFrame& f = Frame();
    ASSERT_FALSE(f.uiVertices.empty());
    // The image's alpha 0.8 times the group's 0.5 is 0.4, and 0.4 * 255 = 102.
    EXPECT_EQ(f.uiVertices[0].color, Color32(255, 0, 0, 102));

    group.SetAlpha(0.25f);
    image.SetTintColor(Color(0.5f, 1, 1, 1));
    const RenderFrame& g = Frame();
    // Group alpha and tint are multiplied in when the frame is put together, so the image keeps
    // its geometry. SetColor behaves differently and does cause a rebuild.
    EXPECT_EQ(UICanvasSystem::Get().lastRebuildCount(), 0);
    // Red is 0.5 * 255 = 127.5, rounded to 128, and alpha is 0.8 * 0.25 * 255 = 51.
    EXPECT_EQ(g.uiVertices[0].color, Color32(128, 0, 0, 51));

    group.SetAlpha(0);
    EXPECT_TRUE(Frame().uiBatches.empty());
}

TEST_F(UIFrame, GeometryThatIsClearEverywhereIsLeftOut) {
    // The veil covers the whole screen and shares the bar's texture, so if it were kept it would
    // join the bar's batch and widen its box to 720 pixels.
    Image& veil = AddImage("veil", canvas.transform(), {0, 0}, {360, 640});
    veil.SetColor(Color(1, 0, 0, 0));
    AddImage("bar", canvas.transform(), {10, 20}, {100, 50});
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.uiBatches.size(), 1u) << "the faded-out veil draws nothing";
    EXPECT_EQ(f.uiVertices.size(), 4u);
    EXPECT_EQ(Bounds(f, f.uiBatches[0]).width, 200.0f) << "what is left is the bar";

    // 0.01 * 255 is about 2.6, so the vertices keep some alpha and the veil's four come back
    // beside the bar's four.
    veil.SetColor(Color(1, 0, 0, 0.01f));
    EXPECT_EQ(Frame().uiVertices.size(), 8u) << "a faint veil still draws";
}

TEST_F(UIFrame, GraphicsDrawInHierarchyOrderAndShareBatchesByTexture) {
    Image& back = AddImage("back", canvas.transform(), {0, 0}, {300, 300});
    Image& icon = AddImage("icon", back.transform(), {-100, 0}, {20, 20});
    icon.SetSprite(sprite);
    AddImage("label", back.transform(), {100, 0}, {30, 30});
    AddImage("frame", canvas.transform(), {0, 0}, {40, 40});

    const RenderFrame& f = Frame();
    // back | icon | label + frame: the later siblings follow their parent, and the two white
    // ones after the icon merge.
    ASSERT_EQ(f.uiBatches.size(), 3u);
    EXPECT_EQ(f.uiBatches[0].texture, Texture2D::whiteTexture().get());
    EXPECT_EQ(f.uiBatches[1].texture, sprite->texture().get());
    EXPECT_EQ(f.uiBatches[1].indexCount, 6u);
    // Six indices each for the label and the frame: a child of back and a sibling of back can
    // share a batch when nothing with another texture is drawn between them.
    EXPECT_EQ(f.uiBatches[2].indexCount, 12u);
    EXPECT_EQ(Bounds(f, f.uiBatches[1]).center(), Vector2(360 - 200, 640));

    // The icon moves behind the label among back's children, so the order becomes back, label,
    // icon, frame. Now back and label merge into 12 indices and the frame is left alone after the
    // icon.
    icon.transform().SetAsLastSibling();
    const RenderFrame& g = Frame();
    ASSERT_EQ(g.uiBatches.size(), 3u);
    EXPECT_EQ(g.uiBatches[0].indexCount, 12u);
    EXPECT_EQ(g.uiBatches[1].texture, sprite->texture().get());
}

TEST_F(UIFrame, ALabelsInlinePicturesDrawFromTheirAtlasBetweenItsGlyphsAndWhatFollows) {
    auto atlas = std::make_shared<SpriteAtlas>(std::make_shared<Texture2D>(32, 16), "icons");
    atlas->Add("coin", Rect(0, 0, 16, 16));
    StyledText& label = GameObject::Create("gold", &canvas.transform()).AddComponent<StyledText>();
    label.rectTransform().SetSizeDelta({300, 60});
    label.SetFontSize(20);
    label.SetText("<sprite=coin> 50");
    label.SetSpriteAtlas(atlas);
    AddImage("after", canvas.transform(), {0, -200}, {10, 10});

    const RenderFrame& f = Frame();
    // Glyphs, picture and the white image use three different textures. The label's glyphs form
    // the first batch even though the picture stands first in the text.
    ASSERT_EQ(f.uiBatches.size(), 3u);
    const UIBatch& glyphs = f.uiBatches[0];
    const UIBatch& picture = f.uiBatches[1];
    EXPECT_TRUE(glyphs.distanceField);
    EXPECT_EQ(glyphs.indexCount, 12u) << "5 and 0";
    EXPECT_EQ(picture.texture, atlas->texture().get());
    EXPECT_FALSE(picture.distanceField);
    EXPECT_EQ(picture.indexCount, 6u);
    EXPECT_EQ(f.uiBatches[2].texture, Texture2D::whiteTexture().get());
    // The picture holds the tag's place in the line, to the left of the digits.
    EXPECT_LT(Bounds(f, picture).xMax(), Bounds(f, glyphs).xMin());
    const std::shared_ptr<Font>& font = label.font();
    // Ascent and descent are fractions of the font size, so their sum times 20 is one line in
    // canvas units, and the scale doubles it.
    EXPECT_NEAR(Bounds(f, picture).height, 2 * 20 * (font->ascent() + font->descent()), 0.5f)
        << "a line tall, at the canvas's scale";

    label.SetSpriteAtlas(nullptr);
    const RenderFrame& plain = Frame();
    ASSERT_EQ(plain.uiBatches.size(), 2u);
    // Without an atlas the 13 characters of the tag become glyphs too; with the two digits that
    // makes 15, and the space adds no indices.
    EXPECT_EQ(plain.uiBatches[0].indexCount, 6u * 15) << "the tag is shown as written";
}

TEST_F(UIFrame, OnlyDirtyOrResizedGraphicsRebuild) {
    Image& a = AddImage("a", canvas.transform(), {0, 0}, {10, 10});
    AddImage("b", canvas.transform(), {0, 0}, {10, 10});
    Frame();
    // The count covers one frame: both new images are built here, and the next frame, with nothing
    // changed, builds none.
    EXPECT_EQ(UICanvasSystem::Get().lastRebuildCount(), 2);
    Frame();
    EXPECT_EQ(UICanvasSystem::Get().lastRebuildCount(), 0);

    // A move changes where the geometry is placed, not the geometry itself, so nothing is rebuilt.
    a.transform().SetLocalPosition({5, 0, 0});
    const RenderFrame& moved = Frame();
    EXPECT_EQ(UICanvasSystem::Get().lastRebuildCount(), 0);
    EXPECT_EQ(Bounds(moved, moved.uiBatches[0]).xMin(), 360 - 10.0f);

    a.SetColor(Color::red);
    Frame();
    EXPECT_EQ(UICanvasSystem::Get().lastRebuildCount(), 1);
    // A new size changes the corners, so this image is rebuilt while b keeps what it has.
    a.rectTransform().SetSizeDelta({20, 10});
    Frame();
    EXPECT_EQ(UICanvasSystem::Get().lastRebuildCount(), 1);
}

// Overlays are created in the opposite order to the one they should draw in: "top" has order -1
// and so comes before the fixture's canvas with order 5, and the world canvas, created last, comes
// first.
TEST_F(UIFrame, CanvasesDrawWorldSpaceFirstThenOverlaysBySortingOrder) {
    AddImage("low", canvas.transform(), {0, 0}, {10, 10});
    canvas.SetSortingOrder(5);
    GameObject& topObject = GameObject::Create("top");
    Canvas& top = topObject.AddComponent<Canvas>();
    top.SetSortingOrder(-1);
    AddImage("high", top.transform(), {0, 0}, {30, 30}).SetSprite(sprite);
    GameObject& worldObject = GameObject::Create("world");
    Canvas& world = worldObject.AddComponent<Canvas>();
    world.SetRenderMode(RenderMode::WorldSpace);
    world.rectTransform().SetSizeDelta({2, 1});
    world.transform().SetPosition({0, 3, 0});
    world.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Image& bar = AddImage("bar", world.transform(), {0, 0}, {100, 20});
    bar.SetSprite(sprite);

    const RenderFrame& f = Frame();
    ASSERT_EQ(f.uiBatches.size(), 3u);
    EXPECT_TRUE(f.uiBatches[0].worldSpace);
    // World canvases give vertices in world units: 100x20 at scale 0.01 is 1x0.2, centred on (0,
    // 3).
    EXPECT_EQ(Bounds(f, f.uiBatches[0]), Rect::MinMaxRect(-0.5f, 2.9f, 0.5f, 3.1f));
    // This batch uses the same texture as the world one before it, but the two stay apart because
    // their spaces differ.
    EXPECT_FALSE(f.uiBatches[1].worldSpace);
    // The "top" canvas has no scaler and draws at scale 1, so its 30 units are 30 pixels. The
    // fixture's image follows with 10 * 2 = 20.
    EXPECT_EQ(Bounds(f, f.uiBatches[1]).width, 30.0f);
    EXPECT_EQ(Bounds(f, f.uiBatches[2]).width, 20.0f);
}

TEST_F(UIFrame, RectMask2DClipsItsChildrenAndDropsThoseOutside) {
    Image& view = AddImage("view", canvas.transform(), {0, 0}, {100, 100});
    view.gameObject().AddComponent<RectMask2D>();
    // Spans 20 to 60 units from the centre and so crosses the mask's edge at 50. It is kept whole
    // in the batch, and the clip rectangle does the cutting.
    AddImage("inside", view.transform(), {40, 0}, {40, 40});
    // Its left edge at 280 units is well past the mask's 50, so it adds no indices.
    AddImage("outside", view.transform(), {300, 0}, {40, 40});

    AddImage("unmasked", canvas.transform(), {0, 0}, {10, 10});

    const RenderFrame& f = Frame();
    ASSERT_EQ(f.uiBatches.size(), 2u);
    EXPECT_TRUE(f.uiBatches[0].clip);
    // The view's 100 units become 200 pixels around (360, 640).
    EXPECT_EQ(f.uiBatches[0].clipRect, Rect::MinMaxRect(260, 540, 460, 740));
    EXPECT_EQ(f.uiBatches[0].indexCount, 12u);
    // The texture is the same white one, yet the image cannot join the batch before it because
    // that one carries a clip rectangle.
    EXPECT_FALSE(f.uiBatches[1].clip);
}

TEST_F(UIFrame, ObjectsMovedOrGivenGroupsBetweenFramesDrawWhereTheyNowAre) {
    Image& a = AddImage("a", canvas.transform(), {0, 0}, {10, 10});
    GameObject& panel = GameObject::Create("panel", &canvas.transform());
    panel.AddComponent<RectTransform>();
    AddImage("b", panel.transform(), {0, 0}, {10, 10}).SetSprite(sprite);
    ASSERT_EQ(Frame().uiBatches.size(), 2u);

    GameObject& overObject = GameObject::Create("over");
    Canvas& over = overObject.AddComponent<Canvas>();
    over.SetSortingOrder(1);
    // The frame already drawn had this image under the fixture's canvas, so the move must take it
    // out of there and into the new canvas, which sorts after it.
    a.transform().SetParent(&over.transform(), false);
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.uiBatches.size(), 2u);
    EXPECT_EQ(f.uiBatches[0].texture, sprite->texture().get());
    EXPECT_EQ(f.uiBatches[1].texture, Texture2D::whiteTexture().get());
    // Its own canvas draws at scale 1.
    EXPECT_EQ(Bounds(f, f.uiBatches[1]).width, 10.0f);
    // Depth is counted within the image's own canvas, where it is now the first graphic.
    EXPECT_EQ(a.depth(), 0);

    // The group arrives after its child has been drawn, and must still hide it in the next frame.
    panel.AddComponent<CanvasGroup>().SetAlpha(0);
    EXPECT_EQ(Frame().uiBatches.size(), 1u);
    panel.SetActive(false);
    // The group goes away while the panel is inactive. Once the panel is active again its child
    // must draw without the old alpha of 0.
    Object::DestroyImmediate(*panel.GetComponent<CanvasGroup>());
    EXPECT_EQ(Frame().uiBatches.size(), 1u);
    panel.SetActive(true);
    EXPECT_EQ(Frame().uiBatches.size(), 2u);
}

}  // namespace
}  // namespace engine
