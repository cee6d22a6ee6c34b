/*
 * Raycasts screen points against small canvas hierarchies and compares the names of the graphics
 * hit, front to back. A fixture supplies one canvas with its raycaster; tests add images, groups,
 * masks or further canvases and probe points at known offsets from the screen position of the
 * canvas centre. Several tests change the hierarchy between probes, because the raycaster keeps
 * state from one raycast to the next and must not answer from an outdated picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

class Raycasts : public ::testing::Test {
protected:
    // The image is centred on `position`, relative to its parent, and becomes the parent's last
    // child, which puts it in front of the siblings added before it.
    Image& AddImage(const char* name, Transform& parent, Vector2 position, Vector2 size) {
        Image& image = GameObject::Create(name, &parent).AddComponent<Image>();
        image.rectTransform().SetSizeDelta(size);
        image.rectTransform().SetAnchoredPosition(position);
        return image;
    }
    // Returns names for easy comparison and leaves the full hits in `results`, so a test can
    // examine depth, index or distance afterwards. The next call overwrites them.
    std::vector<std::string> HitsAt(GraphicRaycaster& raycaster, Vector2 screenPoint) {
        PointerEventData data(nullptr);
        data.position = screenPoint;
        results.clear();
        raycaster.Raycast(data, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results)
            names.push_back(r.gameObject->name());
        return names;
    }

    Runtime rt;
    GameObject& canvasObject = GameObject::Create("canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    GraphicRaycaster& raycaster = canvasObject.AddComponent<GraphicRaycaster>();
    std::vector<RaycastResult> results;
    // The screen point over an image at anchored position {0, 0}. Anchored offsets and screen
    // offsets match in the overlay tests, so an image 100 wide at x = 20 covers -30 to 70 from
    // here.
    const Vector2 centre{360, 640};
};

using Names = std::vector<std::string>;

TEST_F(Raycasts, HitsEveryTargetUnderThePointFrontFirst) {
    Image& back = AddImage("back", canvas.transform(), {0, 0}, {300, 300});
    AddImage("icon", back.transform(), {0, 0}, {100, 100});
    // Lies under the point as well, but is no raycast target and so must be missing from the
    // result.
    AddImage("decoration", back.transform(), {0, 0}, {100, 100}).SetRaycastTarget(false);
    AddImage("badge", canvas.transform(), {20, 0}, {100, 100});
    AddImage("elsewhere", canvas.transform(), {300, 0}, {50, 50});

    // "badge" is a later sibling of "back" and so lies in front of that whole branch; "icon" is a
    // child and lies in front of its parent "back".
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"badge", "icon", "back"}));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[0].module.get(), &raycaster);
    // The index is the hit's place in the list, so the third hit has 2.
    EXPECT_EQ(results[2].index, 2.0f);
    // "back" is 300 wide and reaches 150 to each side: -140 is inside it but outside "icon", and
    // -151 is just beyond its edge.
    EXPECT_EQ(HitsAt(raycaster, centre + Vector2(-140, 0)), (Names{"back"}));
    EXPECT_EQ(HitsAt(raycaster, centre + Vector2(-151, 0)), (Names{}));
}

TEST_F(Raycasts, CanvasGroupsThatDoNotBlockAndMasksKeepGraphicsOut) {
    GameObject& panel = GameObject::Create("panel", &canvas.transform());
    panel.AddComponent<RectTransform>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    AddImage("button", panel.transform(), {0, 0}, {100, 100});
    GameObject& inner = GameObject::Create("inner", &panel.transform());
    inner.AddComponent<RectTransform>();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    AddImage("popup", inner.transform(), {0, 0}, {50, 50});
    Image& view = AddImage("view", canvas.transform(), {200, 0}, {100, 100});
    view.gameObject().AddComponent<RectMask2D>();
    // "view" covers 150 to 250 from the centre and "scrolled", shifted by another 60, covers 210
    // to 310. At 240 both are hit; at 270 only "scrolled" is there, but the mask on "view" ends at
    // 250.
    AddImage("scrolled", view.transform(), {60, 0}, {100, 100});

    // A group that does not block also rules out nested groups, so "popup" disappears together
    // with "button".
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{}));
    // The inner group stops listening to those above it, and its own setting, which blocks, brings
    // "popup" back.
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"popup"}));
    // A disabled group has no say, so "button" can be hit without changing its blocking flag.
    group.SetEnabled(false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"popup", "button"}));

    EXPECT_EQ(HitsAt(raycaster, centre + Vector2(240, 0)), (Names{"scrolled", "view"}));
    EXPECT_EQ(HitsAt(raycaster, centre + Vector2(270, 0)), (Names{}));
}

TEST_F(Raycasts, OverlayCanvasesRankBySortingOrder) {
    canvas.SetSortingOrder(3);
    EXPECT_EQ(raycaster.sortOrderPriority(), 3);
    // An overlay canvas is drawn without a camera, so the sorting order is what ranks its
    // raycaster against others.
    EXPECT_EQ(raycaster.eventCamera(), nullptr);
    AddImage("image", canvas.transform(), {0, 0}, {10, 10});
    // Called only to fill `results`; the names do not matter here.
    HitsAt(raycaster, centre);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].sortingOrder, 3);
}

TEST_F(Raycasts, WorldSpaceCanvasIsHitThroughItsCamera) {
    GameObject& eye = GameObject::Create("eye");
    Camera& camera = eye.AddComponent<Camera>();
    eye.transform().SetPosition({0, 0, -10});
    canvas.SetRenderMode(RenderMode::WorldSpace);
    canvas.SetWorldCamera(&camera);
    canvas.rectTransform().SetSizeDelta({200, 200});
    canvas.transform().SetPosition({0, 0, 0});
    // Scales 100 canvas units to 1 world unit, so "bar" is 1 unit wide around the origin. The
    // camera at z = -10 looks straight at it, which gives distance 10 and a hit at the origin.
    canvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    AddImage("bar", canvas.transform(), {0, 0}, {100, 100});

    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"bar"}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].distance, 10, 1e-3f);
    EXPECT_EQ(results[0].worldPosition, Vector3(0, 0, 0));
    EXPECT_EQ(raycaster.eventCamera(), &camera);

    // Turns the back of the canvas to the camera. Such graphics are ignored by default and are hit
    // again once the option is switched off.
    canvas.transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{}));
    raycaster.SetIgnoreReversedGraphics(false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"bar"}));
}

// The raycaster keeps what it learnt of the hierarchy between raycasts; every change below must
// reach the next raycast all the same.
TEST_F(Raycasts, HierarchyChangesBetweenRaycastsAreSeen) {
    Image& back = AddImage("back", canvas.transform(), {0, 0}, {300, 300});
    Image& icon = AddImage("icon", back.transform(), {0, 0}, {100, 100});
    Image& badge = AddImage("badge", canvas.transform(), {20, 0}, {100, 100});
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"badge", "icon", "back"}));

    // The first sibling is drawn first, so "badge" drops behind "back" and its child.
    badge.transform().SetAsFirstSibling();
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"icon", "back", "badge"}));

    // Passing false keeps the local placement, so "icon" moves with "badge" to cover -30 to 70 and
    // still lies under the point. As part of the "badge" branch it is now behind "back".
    icon.transform().SetParent(&badge.transform(), false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"back", "icon", "badge"}));

    GameObject& otherObject = GameObject::Create("other");
    otherObject.AddComponent<Canvas>();
    GraphicRaycaster& other = otherObject.AddComponent<GraphicRaycaster>();
    // Once it belongs to another canvas, the old raycaster must forget the graphic and the new one
    // must find it.
    icon.transform().SetParent(&otherObject.transform(), false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"back", "badge"}));
    EXPECT_EQ(HitsAt(other, centre), (Names{"icon"}));

    GameObject& panel = GameObject::Create("panel", &canvas.transform());
    panel.AddComponent<RectTransform>();
    // "panel" is the last child of the canvas, so "back" stays in front of "badge" after the move.
    back.transform().SetParent(&panel.transform(), false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"back", "badge"}));
    panel.SetActive(false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"badge"}));
    panel.SetActive(true);
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"badge"}));
    // Removing the component must undo its effect just as adding it had to take effect.
    Object::DestroyImmediate(group);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"back", "badge"}));

    panel.AddComponent<RectMask2D>();
    // The mask now reaches 5 to each side. At 100 "back" would be hit without it, and "badge" ends
    // at 70, so nothing is left. "badge" is outside the panel and is not clipped.
    panel.GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    EXPECT_EQ(HitsAt(raycaster, centre + Vector2(100, 0)), (Names{}));
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"back", "badge"}));

    Object::DestroyImmediate(badge.gameObject());
    AddImage("newcomer", canvas.transform(), {0, 0}, {20, 20});
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"newcomer", "back"}));
}

TEST_F(Raycasts, MovesAboveAnInactiveBranchAreSeenWhenItReturns) {
    GameObject& panel = GameObject::Create("panel", &canvas.transform());
    panel.AddComponent<RectTransform>();
    GameObject& row = GameObject::Create("row", &panel.transform());
    row.AddComponent<RectTransform>();
    AddImage("button", row.transform(), {0, 0}, {100, 100});
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"button"}));

    row.SetActive(false);
    // The results are ignored. These raycasts give the raycaster the chance to refresh its stored
    // state while the branch is inactive, so a move it passes over would show up later.
    HitsAt(raycaster, centre);
    // Moves an ancestor of the inactive row. When the row returns, "button" must be found at the
    // new place and no longer at the old one.
    panel.transform().SetLocalPosition(panel.transform().localPosition() + Vector3(500, 0, 0));
    HitsAt(raycaster, centre);
    row.SetActive(true);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{}));
    EXPECT_EQ(HitsAt(raycaster, centre + Vector2(500, 0)), (Names{"button"}));
}

TEST_F(Raycasts, NestedCanvasesCountTheGroupsAndMasksAboveThemAndCanBeSwitchedOff) {
    GameObject& frame = GameObject::Create("frame", &canvas.transform());
    frame.AddComponent<RectTransform>();
    CanvasGroup& group = frame.AddComponent<CanvasGroup>();
    GameObject& popupObject = GameObject::Create("popup", &frame.transform());
    Canvas& popup = popupObject.AddComponent<Canvas>();
    GraphicRaycaster& inner = popupObject.AddComponent<GraphicRaycaster>();
    AddImage("ok", popup.transform(), {0, 0}, {100, 100});

    EXPECT_EQ(HitsAt(inner, centre), (Names{"ok"}));
    // The outer raycaster reports graphics of the nested canvas too, so both find "ok".
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"ok"}));
    group.SetBlocksRaycasts(false);
    // The group sits above the nested canvas, outside it, yet still applies to the raycaster
    // inside.
    EXPECT_EQ(HitsAt(inner, centre), (Names{}));
    group.SetBlocksRaycasts(true);
    frame.AddComponent<RectMask2D>();
    frame.GetComponent<RectTransform>()->SetSizeDelta({40, 40});
    EXPECT_EQ(HitsAt(inner, centre), (Names{"ok"}));
    // "ok" reaches 50 to the right, but the mask on "frame" is 40 wide and ends at 20, so a point
    // at 30 is cut off.
    EXPECT_EQ(HitsAt(inner, centre + Vector2(30, 0)), (Names{}));

    // Switching off the nested canvas removes its graphics from the outer raycaster as well.
    popup.SetEnabled(false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{}));
}

}  // namespace
}  // namespace engine
