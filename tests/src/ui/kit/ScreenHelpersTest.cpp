/*
 * Checks the helpers that fit the interface to the screen: naming its aspect ratio, applying
 * adjustments for that ratio, scaling fonts and the drag threshold, copying sizes, converting
 * screen points and testing visibility. Most tests set the resolution or pixel density first and
 * then create the component, because it reads the screen as it starts. Screen settings are global,
 * so the shared fixture resets them after a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"
#include "src/ui/kit/AspectRatioTrigger.h"
#include "src/ui/kit/CanvasExtensions.h"
#include "src/ui/kit/DPIDragThreshold.h"
#include "src/ui/kit/MathUGUI.h"
#include "src/ui/kit/RectTransformExtensions.h"
#include "src/ui/kit/ScaleToResolution.h"
#include "src/ui/kit/ScreenInfo.h"
#include "src/ui/kit/SizeCopyOnChange.h"

namespace Quillmere {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using Type = ScreenInfo::AspectRatioType;

struct Screens : ::testing::Test {
    engine::Runtime rt;
    // Without this, the resolution or density set by one test would carry over into the next.
    ~Screens() override { engine::Application::ResetForTests(); }
};

TEST(ScreenInfoTable, HoldsThePortraitRatiosInTheirOrder) {
    const std::vector<Type> order = {Type::Port_2x3,   Type::Port_3x4,    Type::Port_4x5,
                                     Type::Port_9x16,  Type::Port_9x18_5, Type::Port_9x19,
                                     Type::Port_9x19_5};
    ASSERT_EQ(ScreenInfo::allAR.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(ScreenInfo::allAR[i].type, order[i]) << i;
    EXPECT_FLOAT_EQ(ScreenInfo::AR_9x18_5.AR, 9.0f / 18.5f);
    // The numbers do not follow the table's order: 9:18.5 stands before 9:19 yet has the larger
    // value, so code must not compare ratios by their enum values.
    EXPECT_EQ(static_cast<int>(Type::Port_9x18_5), 11);
    EXPECT_EQ(static_cast<int>(Type::Port_9x19), 8);
    EXPECT_FALSE(ScreenInfo::HasNotch());
}

TEST_F(Screens, TheScreenIsTheRatioItIsNearest) {
    struct Case {
        int width, height;
        Type type;
    };
    // The nearest ratio wins even without a match: 1080x2160 is 0.5, closer to 9:18.5 (0.486) than
    // to 9:16 (0.5625). A landscape 1280x720 is 1.78, beyond them all, and ends at the widest,
    // 4:5.
    for (const Case c : {Case{1080, 1920, Type::Port_9x16}, Case{1080, 2340, Type::Port_9x19_5},
                         Case{1536, 2048, Type::Port_3x4}, Case{720, 1280, Type::Port_9x16},
                         Case{1080, 2160, Type::Port_9x18_5}, Case{1440, 3040, Type::Port_9x19},
                         Case{1000, 1500, Type::Port_2x3}, Case{1280, 720, Type::Port_4x5},
                         Case{1200, 1500, Type::Port_4x5}}) {
        Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(ScreenInfo::AspectRatio(), c.type) << c.width << "x" << c.height;
    }
    // A side of zero has no ratio, so the answer is None and not the nearest entry.
    EXPECT_EQ(ScreenInfo::AspectRatioOf(0, 1280), Type::None);
    EXPECT_EQ(ScreenInfo::AspectRatioOf(720, 0), Type::None);
}

struct Triggers : Screens {
    RectTransform& target = GameObject::Create("panel").AddComponent<RectTransform>();
    int events = 0;

    AspectRatioTrigger& Make() {
        // Spans the whole setup, because the adjustments are filled in after AddComponent and yet
        // must be there when the trigger applies them. The tests see the result as soon as Make
        // returns, without a step.
        engine::Runtime::Batch batch(rt);
        auto& trigger = GameObject::Create("trigger").AddComponent<AspectRatioTrigger>();
        trigger.target = &target;
        using Fix = AspectRatioTrigger::AspectRatioFixType;
        auto tweak = [](Fix type) {
            AspectRatioTrigger::Tweak t;
            t.type = type;
            return t;
        };
        AspectRatioTrigger::Adjustment tall;
        tall.aspectRatio = Type::Port_9x19_5;
        // Two widths, 100 and then 300, show that the tweaks run in list order and that a later
        // one overrides an earlier one.
        tall.tweaks.resize(6);
        tall.tweaks[0] = tweak(Fix::Width);
        tall.tweaks[0].width = 100;
        tall.tweaks[1] = tweak(Fix::Width);
        tall.tweaks[1].width = 300;
        tall.tweaks[2] = tweak(Fix::Height);
        tall.tweaks[2].height = 500;
        tall.tweaks[3] = tweak(Fix::PositionAbsolute);
        tall.tweaks[3].position = {0, 50, 2};
        tall.tweaks[4] = tweak(Fix::Scale);
        tall.tweaks[4].scale = {2, 2, 1};
        tall.tweaks[5] = tweak(Fix::Event);
        tall.tweaks[5].tweakEvent += [this] { ++events; };
        AspectRatioTrigger::Adjustment wide;
        // Holds a single tweak, so whatever else the first adjustment changed must be left alone.
        wide.aspectRatio = Type::Port_9x16;
        wide.tweaks.push_back(tweak(Fix::SizeDelta));
        wide.tweaks.back().deltaSize = {640, 320};
        trigger.adjustments.push_back(std::move(tall));
        trigger.adjustments.push_back(std::move(wide));
        return trigger;
    }
};

TEST_F(Triggers, TheAdjustmentsOfTheScreensRatioApplyTheirTweaksInOrderWhenCreated) {
    // Starting values that differ from those in the tweaks, so the checks cannot pass by chance.
    target.SetSizeDelta({10, 10});
    target.SetAnchoredPosition3D({5, 5, 0});
    Screen::SetResolution(1080, 2340);
    AspectRatioTrigger& tall = Make();
    EXPECT_EQ(tall.aspectRatio, Type::Port_9x19_5);
    // The width and height tweaks change one side each, so together they give 300 by 500.
    EXPECT_EQ(target.sizeDelta(), Vector2(300, 500)) << "the later width wins";
    EXPECT_EQ(target.anchoredPosition3D(), Vector3(0, 50, 2));
    EXPECT_EQ(target.localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(events, 1);

    Screen::SetResolution(1080, 1920);
    AspectRatioTrigger& wide = Make();
    EXPECT_EQ(wide.aspectRatio, Type::Port_9x16);
    EXPECT_EQ(target.sizeDelta(), Vector2(640, 320));
    EXPECT_EQ(target.anchoredPosition3D(), Vector3(0, 50, 2)) << "the rest stays";
    // Still 1: neither the second trigger nor the first, which is still in the scene, fired the
    // event again.
    EXPECT_EQ(events, 1);

    // 3:4 has no adjustment, so the size from the step before remains.
    Screen::SetResolution(1536, 2048);
    Make();
    EXPECT_EQ(target.sizeDelta(), Vector2(640, 320)) << "no adjustment for 3:4";
}

// Width and height are each placed within their range as 0 to 1, and `useWidth` blends the two. At
// 1080x2560 the width is halfway (30) and the height at its end (40), so a blend of 0.5 gives 35.
// Screens outside the ranges stop at 20 or 40.
TEST_F(Screens, FontSizeFollowsTheScreenBetweenItsRanges) {
    struct Case {
        int width, height;
        float useWidth;
        MinMaxInt sizes;
        int size;
    };
    const MinMaxInt sizes(20, 40);
    // `useWidth` is held to 0..1, so 3 acts as 1 and -1 as 0. The last two rows land on halves
    // that go to the even number: 20.5 becomes 20 and 21.5 becomes 22.
    for (const Case c :
         {Case{720, 1280, 1, sizes, 20}, Case{1440, 2560, 1, sizes, 40},
          Case{1080, 1920, 1, sizes, 30}, Case{1080, 2560, 0, sizes, 40},
          Case{1080, 2560, 1, sizes, 30}, Case{1080, 2560, 0.5f, sizes, 35},
          Case{1080, 2560, 3, sizes, 30}, Case{1080, 2560, -1, sizes, 40},
          Case{2000, 3000, 1, sizes, 40}, Case{100, 100, 1, sizes, 20},
          Case{1080, 1920, 1, MinMaxInt(20, 21), 20}, Case{1080, 1920, 1, MinMaxInt(21, 22), 22}}) {
        Screen::SetResolution(c.width, c.height);
        engine::StyledText& label = GameObject::Create("title").AddComponent<engine::StyledText>();
        auto& scale = label.gameObject().AddComponent<ScaleToResolution>();
        scale.fontSizes = c.sizes;
        scale.screenWidth = MinMaxInt(720, 1440);
        scale.screenHeight = MinMaxInt(1280, 2560);
        scale.useWidth = c.useWidth;
        scale.text = &label;
        // The size is applied when the component starts, so a frame is needed before reading it.
        rt.Step();
        EXPECT_EQ(label.fontSize(), c.size)
            << c.width << "x" << c.height << " useWidth " << c.useWidth << " sizes " << c.sizes.min
            << ".." << c.sizes.max;
        EXPECT_EQ(scale.inUse, c.size);
    }
}

TEST_F(Screens, TheDragThresholdGrowsWithThePixelDensity) {
    struct Case {
        float dpi;
        int base;
        int threshold;
    };
    // The base is multiplied by dpi / 160 but never lowered: 480 dpi gives 5 x 3 = 15, 200 dpi
    // gives 6.25 and so 6, and 96 dpi would give 6 but keeps its base of 10.
    for (const Case c : {Case{480, 5, 15}, Case{120, 5, 5}, Case{160, 5, 5}, Case{320, 7, 14},
                         Case{200, 5, 6}, Case{96, 10, 10}}) {
        Screen::SetDpi(c.dpi);
        auto& events = GameObject::Create("events").AddComponent<engine::EventSystem>();
        auto& scaler = events.gameObject().AddComponent<DPIDragThreshold>();
        scaler.eventSystem = &events;
        scaler.baseDragThreshold = c.base;
        rt.Step();
        EXPECT_EQ(events.pixelDragThreshold, c.threshold) << c.dpi << " dpi, base " << c.base;
        // The scalar itself is not clamped: it is 0.75 at 120 dpi, although the threshold stays at
        // 5.
        EXPECT_FLOAT_EQ(scaler.dpiScalar, c.dpi / 160);
        // Removed at once so that the next case runs with its own event system alone.
        engine::Object::DestroyImmediate(events.gameObject());
    }
}

struct Copying : Screens {
    RectTransform& source = GameObject::Create("source").AddComponent<RectTransform>();
    RectTransform& target = GameObject::Create("target").AddComponent<RectTransform>();
    SizeCopyOnChange& copier = source.gameObject().AddComponent<SizeCopyOnChange>();
    // Only the width is copied to begin with, although `add` has a value for both sides. The step
    // lets the copier start before a test changes the source.
    Copying() {
        target.SetSizeDelta({10, 10});
        copier.copyTo = &target;
        copier.copyWidth = true;
        copier.add = {5, 7};
        rt.Step();
    }
};

TEST_F(Copying, ASizeChangeIsCopiedInTheNextFramesWithOnlyTheCopiedSidesGrown) {
    source.SetSizeDelta({200, 80});
    EXPECT_TRUE(copier.IsRunning());
    // Counts the frames of copying still to come. A change sets it to 2, and a step takes one off.
    EXPECT_EQ(copier.run, 2);
    EXPECT_EQ(target.sizeDelta(), Vector2(10, 10)) << "not in the frame of the change";
    rt.Step();
    // The width is 200 + 5. The height keeps its 10, without the 7, because it is not copied.
    EXPECT_EQ(target.rect().size(), Vector2(205, 10));
    rt.Step();
    // The sum starts from the source's size each time. Adding to the target would give 210 here.
    EXPECT_EQ(target.rect().size(), Vector2(205, 10)) << "copying twice adds `add` once";
    EXPECT_EQ(source.rect().size(), Vector2(200, 80)) << "the nudge leaves the size as it was";
    rt.Step();
    EXPECT_FALSE(copier.IsRunning());
    EXPECT_EQ(copier.run, 0);

    copier.copyHeight = true;
    source.SetSizeDelta({120, 60});
    rt.Steps(3);
    // With both sides copied, both parts of `add` count: 120 + 5 and 60 + 7.
    EXPECT_EQ(target.rect().size(), Vector2(125, 67));
}

TEST_F(Copying, ChangesWhileCopyingExtendItAndASwitchedOffCopierIgnoresThem) {
    source.SetSizeDelta({200, 80});
    rt.Step();
    EXPECT_EQ(copier.run, 1);
    // Three changes in a row with one frame still due bring the count back to 2, not up to 7.
    source.SetSizeDelta({300, 80});
    source.SetSizeDelta({400, 80});
    source.SetSizeDelta({500, 80});
    EXPECT_EQ(copier.run, 2) << "never more than two frames ahead";
    rt.Steps(2);
    EXPECT_EQ(target.rect().width, 505);
    rt.Step();
    EXPECT_FALSE(copier.IsRunning());

    // A change made while the copier is off must not start a run, so the target keeps 500 + 5.
    copier.SetEnabled(false);
    source.SetSizeDelta({50, 80});
    rt.Steps(3);
    EXPECT_EQ(target.rect().width, 505);
    copier.SetEnabled(true);
    source.SetSizeDelta({60, 80});
    // Cancels the run started by the line before, so the 60 does not reach the target.
    copier.StopRunning();
    rt.Steps(3);
    EXPECT_EQ(target.rect().width, 505) << "stopped before it copied";
    // Copies at once, without a frame or a run: 60 + 5 = 65.
    copier.UpdateLayout();
    EXPECT_EQ(target.rect().width, 65);
}

TEST_F(Screens, AScreenPointLandsWhereTheCanvasShowsIt) {
    GameObject& overlayObject = GameObject::Create("overlay");
    engine::Canvas& overlay = overlayObject.AddComponent<engine::Canvas>();
    // A scale factor other than 1 shows that the point is not divided by it.
    overlayObject.AddComponent<engine::CanvasScaler>().SetScaleFactor(2);
    rt.Step();
    EXPECT_EQ(CanvasExtensions::ConvertScreenPoint(overlay, {100, 200}), Vector2(100, 200))
        << "an overlay's world space is the screen";

    engine::Camera& camera = GameObject::Create("camera").AddComponent<engine::Camera>();
    // Placed off the origin so that the camera's position has to show in the result: the middle of
    // the screen lies straight ahead of it, at x 3 and y 4.
    camera.transform().SetPosition({3, 4, -10});
    GameObject& planeObject = GameObject::Create("plane");
    engine::Canvas& plane = planeObject.AddComponent<engine::Canvas>();
    plane.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    plane.SetWorldCamera(&camera);
    plane.SetPlaneDistance(5);
    rt.Step();
    const Vector2 middle(Screen::width() / 2.0f, Screen::height() / 2.0f);
    const Vector2 atMiddle = CanvasExtensions::ConvertScreenPoint(plane, middle);
    EXPECT_NEAR(atMiddle.x, 3, 1e-3f);
    EXPECT_NEAR(atMiddle.y, 4, 1e-3f);
    // A point to the right may change x alone. How far depends on the camera's view, so only a
    // lower bound is checked.
    const Vector2 right = CanvasExtensions::ConvertScreenPoint(plane, middle + Vector2(100, 0));
    EXPECT_GT(right.x, 3.01f);
    EXPECT_NEAR(right.y, 4, 1e-3f);
}

TEST_F(Screens, AnchorsAndPivotAreSetOneAxisAtATime) {
    // Anchors and pivot start with values not used below, so a change on the wrong axis would
    // show.
    RectTransform& rect = GameObject::Create("r").AddComponent<RectTransform>();
    rect.SetAnchorMin({0.3f, 0.3f});
    rect.SetAnchorMax({0.4f, 0.4f});
    rect.SetPivot({0.6f, 0.6f});
    // The arguments are the minimum, the maximum and the pivot for the one axis.
    RectTransformExtensions::SetAnchorX(rect, 0.1f, 0.9f, 0.2f);
    EXPECT_EQ(rect.anchorMin(), Vector2(0.1f, 0.3f));
    EXPECT_EQ(rect.anchorMax(), Vector2(0.9f, 0.4f));
    EXPECT_EQ(rect.pivot(), Vector2(0.2f, 0.6f));
    RectTransformExtensions::SetAnchorY(rect, 0, 1, 1);
    EXPECT_EQ(rect.anchorMin(), Vector2(0.1f, 0));
    EXPECT_EQ(rect.anchorMax(), Vector2(0.9f, 1));
    EXPECT_EQ(rect.pivot(), Vector2(0.2f, 1));
}

TEST_F(Screens, ARectangleIsSeenFullyPartlyOrNotInsideAViewport) {
    RectTransform& viewport = GameObject::Create("viewport").AddComponent<RectTransform>();
    viewport.SetSizeDelta({200, 200});
    // Moved far from the origin so that local and world coordinates cannot be mixed up unnoticed.
    // The viewport covers x 900 to 1100 and y -100 to 100.
    viewport.SetPosition({1000, 0, 0});
    struct Case {
        const char* name;
        Vector2 position;
        Vector2 size;
        bool fully, partly;
    };
    // Edges count as inside: an item that fills the viewport is fully visible, and one spanning
    // 100 to 150 from its centre, touching at 100, is partly visible. An item larger than the
    // viewport is only partly visible, although it covers all of it.
    for (const Case c : {Case{"inside", {0, 0}, {50, 50}, true, true},
                         Case{"filling it", {0, 0}, {200, 200}, true, true},
                         Case{"across the edge", {100, 0}, {50, 50}, false, true},
                         Case{"touching the edge", {125, 0}, {50, 50}, false, true},
                         Case{"beyond", {300, 0}, {50, 50}, false, false},
                         Case{"around it", {0, 0}, {400, 400}, false, true}}) {
        RectTransform& item = GameObject::Create(c.name, &viewport).AddComponent<RectTransform>();
        item.SetSizeDelta(c.size);
        item.SetAnchoredPosition(c.position);
        EXPECT_EQ(MathUGUI::IsFullyVisibleIN(item, viewport), c.fully) << c.name;
        EXPECT_EQ(MathUGUI::IsPartiallyVisibleIN(item, viewport), c.partly) << c.name;
    }
    // The bounds are in world space, so they include the shift by 1000.
    const engine::Bounds b = MathUGUI::GetBounds(viewport);
    EXPECT_EQ(b.min(), Vector3(900, -100, 0));
    EXPECT_EQ(b.max(), Vector3(1100, 100, 0));
}

}  // namespace
}  // namespace Quillmere
