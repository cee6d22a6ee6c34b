/*
 * Checks how anchors, pivot, size delta and anchored position decide a rectangle's size and place,
 * and who hears of a change. The size is the parent's span between the anchors plus the size
 * delta. The local position is the point at the pivot's fraction of that span plus the anchored
 * position. Most expected numbers start from the fixture's parent, whose edges lie at x -200 and
 * 200 and y -150 and 150.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A 400x300 parent rectangle centred on its origin.
class RectFixture : public ::testing::Test {
protected:
    RectTransform& MakeChild(RectTransform& parent) {
        GameObject& go = GameObject::Create("child", &parent);
        return go.AddComponent<RectTransform>();
    }

    // Must come before the parent, whose initialiser creates an object and so needs a live
    // runtime.
    Runtime rt;
    RectTransform& parent = GameObject::Create("parent").AddComponent<RectTransform>();
    void SetUp() override { parent.SetSizeDelta({400, 300}); }
};

// Allows a small error because anchor fractions go through float arithmetic.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

// Anchors and pivot are fractions, of the parent and of the rectangle itself. The expected rect is
// in the rectangle's own space with the pivot at the origin, while localPosition is measured from
// the parent's pivot.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;
    Vector2 localPosition;
};

// Takes the parent from the fixture and one row of the table from the parameter interface, so each
// row runs with a fresh runtime.
class RectLayout : public RectFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, RectAndPositionFollowAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    RectTransform& child = MakeChild(parent);
    child.SetAnchorMin(c.anchorMin);
    child.SetAnchorMax(c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);

    ExpectRect(child.rect(), c.rect);
    EXPECT_EQ(Vector2(child.localPosition()), c.localPosition);
    // Reading the anchored position back shows that it survives the conversion to a local
    // position.
    EXPECT_EQ(child.anchoredPosition(), c.anchoredPosition);
}

// For stretchedOffCentrePivot, anchors .25 to .75 span 200 of the parent's 400, and 10 more makes
// 210. The span starts at x -100, and with the pivot at 0 the offset of 3 gives -97. For topBar
// the pivot is on the top edge, so the rect runs down from 0 to -40 and sits at 150 - 10 = 140.
// Names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    RectTransform, RectLayout,
    ::testing::Values(
        LayoutCase{"centredPoint",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {100, 50},
                   {10, 20},
                   {-50, -25, 100, 50},
                   {10, 20}},
        LayoutCase{"bottomLeftPoint",
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {20, 10},
                   {5, 5},
                   {0, 0, 20, 10},
                   {-195, -145}},
        LayoutCase{"cornerPivotTopRight",
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {30, 30},
                   {-10, 10},
                   {-30, 0, 30, 30},
                   {190, -140}},
        LayoutCase{"stretchedBoth",
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {-20, -20},
                   {0, 0},
                   {-190, -140, 380, 280},
                   {0, 0}},
        LayoutCase{
            "topBar", {0, 1}, {1, 1}, {.5f, 1}, {0, 40}, {0, -10}, {-200, -40, 400, 40}, {0, 140}},
        LayoutCase{"stretchedOffCentrePivot",
                   {.25f, 0},
                   {.75f, 1},
                   {0, 0},
                   {10, 0},
                   {3, 4},
                   {0, 0, 210, 300},
                   {-97, -146}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RectFixture, ChildrenKeepTheirAnchoredPositionWhenTheParentRectChanges) {
    RectTransform& stretched = MakeChild(parent);
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    stretched.SetSizeDelta({-20, -20});
    RectTransform& corner = MakeChild(parent);
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetAnchoredPosition({-5, -5});
    RectTransform& grandChild = MakeChild(stretched);
    grandChild.SetAnchorMin({0, 0});
    grandChild.SetAnchorMax({0, 0});
    grandChild.SetAnchoredPosition({1, 1});

    // The parent's edges move to x -300 and 300 and y -50 and 50; the children are not touched
    // again and must follow by themselves.
    parent.SetSizeDelta({600, 100});

    // 600 - 20 by 100 - 20, still centred on the pivot.
    ExpectRect(stretched.rect(), {-290, -40, 580, 80});
    // The top right corner (300, 50) plus (-5, -5).
    EXPECT_EQ(Vector2(corner.localPosition()), Vector2(295, 45));
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-5, -5));
    // The change passes down two levels: the stretched child's new bottom left corner (-290, -40)
    // plus (1, 1).
    EXPECT_EQ(Vector2(grandChild.localPosition()), Vector2(-289, -39));
}

// Counts the size changes its object's rectangle reports.
class SizeWatcher : public Component, public IRectTransformDimensionsChangeHandler {
public:
    int heard = 0;
    void OnRectTransformDimensionsChange() override { ++heard; }
};

TEST_F(RectFixture, ASizeChangeIsHeardOnItsObjectAndOnStretchedChildrenButAMoveIsNot) {
    RectTransform& stretched = MakeChild(parent);
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    RectTransform& fixed = MakeChild(parent);
    // The watchers are added after the parent's size and the child's anchors are set, so that
    // setup is not counted.
    SizeWatcher& own = parent.gameObject().AddComponent<SizeWatcher>();
    SizeWatcher& follows = stretched.gameObject().AddComponent<SizeWatcher>();
    SizeWatcher& keeps = fixed.gameObject().AddComponent<SizeWatcher>();

    // The three numbers are running totals since the start, not counts for the single step, so the
    // order of the steps matters.
    struct Step {
        const char* what;
        std::function<void()> change;
        int own, follows, keeps;
    };
    // Setting an equal size, moving, or changing the pivot leaves the size alone and adds nothing.
    // The vertical resize from 300 to 90 reaches the parent and its stretched child, while the
    // fixed child, whose anchors coincide, hears only its own resize.
    const Step steps[] = {
        {"resize",
         [&] {
             parent.SetSizeDelta({500, 300});
         },
         1, 1, 0},
        {"same size again",
         [&] {
             parent.SetSizeDelta({500, 300});
         },
         1, 1, 0},
        {"move",
         [&] {
             parent.SetAnchoredPosition({40, 40});
         },
         1, 1, 0},
        {"new pivot, same size",
         [&] {
             parent.SetPivot({0, 0});
         },
         1, 1, 0},
        {"one axis through anchors",
         [&] { parent.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 90); }, 2, 2, 0},
        {"the child's own size",
         [&] {
             fixed.SetSizeDelta({1, 1});
         },
         2, 2, 1},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(own.heard, s.own) << s.what;
        EXPECT_EQ(follows.heard, s.follows) << s.what;
        EXPECT_EQ(keeps.heard, s.keeps) << s.what;
    }
}

TEST_F(RectFixture, SetSizeWithCurrentAnchorsGivesTheRequestedSizeUnderAnyAnchors) {
    RectTransform& child = MakeChild(parent);
    child.SetAnchorMin({0.1f, 0});
    child.SetAnchorMax({0.6f, 0});
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    EXPECT_NEAR(child.rect().width, 50, 1e-4f);
    EXPECT_NEAR(child.rect().height, 30, 1e-4f);
    // The anchors already span half of 400, so a width of 50 needs a delta of 50 - 200 = -150.
    // Vertically they coincide, and the delta is the height itself.
    EXPECT_NEAR(child.sizeDelta().x, -150, 1e-4f);
}

TEST_F(RectFixture, InsetFromParentEdgesAndOffsetsPlaceTheRectInTheParent) {
    RectTransform& top = MakeChild(parent);
    // An inset of 10 puts the top edge at 150 - 10 = 140 and the bottom 40 lower at 100. The left
    // call sets the other axis, from -180 to -80, without disturbing this one.
    top.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    top.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 100);
    std::array<Vector3, 4> c;
    top.GetWorldCorners(c);
    // Corner 0 is the bottom left and corner 2 the top right. The parent sits at the world origin,
    // so world and parent coordinates agree.
    EXPECT_EQ(c[0], Vector3(-180, 100, 0));
    EXPECT_EQ(c[2], Vector3(-80, 140, 0));

    RectTransform& inset = MakeChild(parent);
    inset.SetAnchorMin({0, 0});
    inset.SetAnchorMax({1, 1});
    // An uneven pivot shows that offsets fix the edges whatever the pivot: left -200 + 10, bottom
    // -150 + 20, right 200 - 30, top 150 - 40.
    inset.SetPivot({0.2f, 0.7f});
    inset.SetOffsetMin({10, 20});
    inset.SetOffsetMax({-30, -40});
    inset.GetWorldCorners(c);
    EXPECT_EQ(c[0], Vector3(-190, -130, 0));
    EXPECT_EQ(c[2], Vector3(170, 110, 0));
    EXPECT_EQ(inset.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(inset.offsetMax(), Vector2(-30, -40));
}

TEST_F(RectFixture, WorldCornersGoThroughTheScaledRotatedHierarchy) {
    parent.SetLocalPosition({360, 640, 0});
    parent.SetLocalScale({2, 2, 2});
    // Its anchors and pivot keep their defaults, which place it from the parent's centre and turn
    // it about its own.
    RectTransform& child = MakeChild(parent);
    child.SetSizeDelta({10, 20});
    child.SetAnchoredPosition({5, 0});
    child.SetLocalEulerAngles({0, 0, 90});

    std::array<Vector3, 4> c;
    child.GetWorldCorners(c);
    // Turned a quarter counter-clockwise about z: the local bottom-left (-5, -10) lands at
    // (10, -5) before the parent's scale and offset.
    EXPECT_EQ(c[0], Vector3(360 + 2 * (5 + 10), 640 + 2 * -5, 0));
    // The opposite corner (5, 10) turns to (-10, 5); the anchored 5 makes that (-5, 5), and the
    // doubled scale gives (350, 650).
    EXPECT_EQ(c[2], Vector3(360 + 2 * (5 - 10), 640 + 2 * 5, 0));
}

TEST(RectTransformReplace, MovingThroughTransformMovesTheAnchoredPosition) {
    Runtime rt;
    GameObject& go = GameObject::Create("free");
    go.transform().SetLocalPosition({3, 4, 5});
    // The component takes over the position the object already had, and without a parent the
    // anchored position equals it.
    RectTransform& rt2 = go.AddComponent<RectTransform>();
    EXPECT_EQ(rt2.anchoredPosition(), Vector2(3, 4));
    // A world move has to be turned back into an anchored position, so the two cannot drift apart;
    // z is carried along unchanged.
    rt2.SetPosition({7, 8, 5});
    EXPECT_EQ(rt2.anchoredPosition3D(), Vector3(7, 8, 5));
}

}  // namespace
}  // namespace engine
