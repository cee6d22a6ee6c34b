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
    Image& AddImage(const char* name, Transform& parent, Vector2 position, Vector2 size) {
        Image& image = GameObject::Create(name, &parent).AddComponent<Image>();
        image.rectTransform().SetSizeDelta(size);
        image.rectTransform().SetAnchoredPosition(position);
        return image;
    }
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
    const Vector2 centre{360, 640};
};

using Names = std::vector<std::string>;

TEST_F(Raycasts, HitsEveryTargetUnderThePointFrontFirst) {
    Image& back = AddImage("back", canvas.transform(), {0, 0}, {300, 300});
    AddImage("icon", back.transform(), {0, 0}, {100, 100});
    AddImage("decoration", back.transform(), {0, 0}, {100, 100}).SetRaycastTarget(false);
    AddImage("badge", canvas.transform(), {20, 0}, {100, 100});
    AddImage("elsewhere", canvas.transform(), {300, 0}, {50, 50});

    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"badge", "icon", "back"}));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[0].module.get(), &raycaster);
    EXPECT_EQ(results[2].index, 2.0f);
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
    AddImage("scrolled", view.transform(), {60, 0}, {100, 100});

    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{}));
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"popup"}));
    group.SetEnabled(false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"popup", "button"}));

    EXPECT_EQ(HitsAt(raycaster, centre + Vector2(240, 0)), (Names{"scrolled", "view"}));
    EXPECT_EQ(HitsAt(raycaster, centre + Vector2(270, 0)), (Names{}));
}

TEST_F(Raycasts, OverlayCanvasesRankBySortingOrder) {
    canvas.SetSortingOrder(3);
    EXPECT_EQ(raycaster.sortOrderPriority(), 3);
    EXPECT_EQ(raycaster.eventCamera(), nullptr);
    AddImage("image", canvas.transform(), {0, 0}, {10, 10});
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
    canvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    AddImage("bar", canvas.transform(), {0, 0}, {100, 100});

    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"bar"}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].distance, 10, 1e-3f);
    EXPECT_EQ(results[0].worldPosition, Vector3(0, 0, 0));
    EXPECT_EQ(raycaster.eventCamera(), &camera);

    canvas.transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{}));
    raycaster.SetIgnoreReversedGraphics(false);
    EXPECT_EQ(HitsAt(raycaster, centre), (Names{"bar"}));
}

}  // namespace
}  // namespace engine
