/*
 * Tests the components that tie one object's transform to another's: followers that chase a target
 * directly, through a physics body or across screen and world space, and helpers that reparent an
 * object or copy local values. A follower is given its target by Stalk, StalkAtOnce or SetTarget,
 * and each rt.Step() then moves it on by a quarter-second frame. The tests move the target between
 * steps to see whether the follower catches up, and count onDone calls to see when it reports
 * arrival. The axis rules are checked apart from this, by calling the filter directly without
 * stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "src/effects/SetParent.h"
#include "src/effects/Stalker.h"
#include "src/effects/StalkerRigidbody.h"
#include "src/effects/StalkerScreen.h"
#include "src/effects/TransformCopy.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;
using quill::test::EffectsScene;

namespace {

TEST(StalkerAxes, IgnoredAxesKeepTheCurrentValueAndTheFloorRulesTakeTurns) {
    // This test has no fixture, so it makes its own Runtime before it creates the first object.
    Runtime rt;
    auto& s = GameObject::Create("Follower").AddComponent<Stalker>();
    const Vector3 now{1, 2, 3};
    struct Case {
        const char* name;
        unsigned ignore;
        Vector3 wanted;
        Vector3 expected;
    };
    // Each row gives the ignore flags, the wanted position and the result, with the current
    // position at (1, 2, 3). BelowY0 raises a wanted height of -5 to 0; LowerY raises a wanted 1
    // to the current 2. The last two rows fix the precedence: Y beats both floors, and BelowY0
    // beats LowerY, so a wanted 1 then stays 1 although it is lower than 2.
    const Case cases[] = {
        {"None", 0, {7, -5, 9}, {7, -5, 9}},
        {"X", Stalker::X, {7, -5, 9}, {1, -5, 9}},
        {"Z", Stalker::Z, {7, -5, 9}, {7, -5, 3}},
        {"XZ", Stalker::X | Stalker::Z, {7, -5, 9}, {1, -5, 3}},
        {"Y", Stalker::Y, {7, -5, 9}, {7, 2, 9}},
        {"BelowY0ClampsAtZero", Stalker::BelowY0, {7, -5, 9}, {7, 0, 9}},
        {"BelowY0LeavesHeightsAbove", Stalker::BelowY0, {7, 1, 9}, {7, 1, 9}},
        {"LowerYNeverGoesDown", Stalker::LowerY, {7, 1, 9}, {7, 2, 9}},
        {"LowerYGoesUp", Stalker::LowerY, {7, 5, 9}, {7, 5, 9}},
        {"BelowY0WinsOverLowerY", Stalker::BelowY0 | Stalker::LowerY, {7, 1, 9}, {7, 1, 9}},
        {"YWinsOverBoth", Stalker::Y | Stalker::BelowY0 | Stalker::LowerY, {7, -5, 9}, {7, 2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.ignore = c.ignore;
        EXPECT_EQ(s.FilterAxes(now, c.wanted), c.expected);
    }
}

using StalkerTest = EffectsScene;

TEST_F(StalkerTest, MovesAtItsSpeedKeepsItsOffsetAndReportsArrivalEveryStep) {
    GameObject& coin = Make("Coin");
    GameObject& warrior = Make("Warrior", {3, 0, 0});
    auto& s = coin.AddComponent<Stalker>();
    s.offset = {0, 1, 0};
    int done = 0;
    s.onDone.AddListener([&] { ++done; });
    s.Stalk(warrior.transform());
    // 3 units a second: 0.75 a frame towards (3, 1, 0), about 3.16 away.
    rt.Step();
    EXPECT_NEAR(Vector3::Distance(coin.transform().position(), {3, 1, 0}), 3.1623f - 0.75f, 1e-3f);
    // Four steps of 0.75 leave about 0.16 of the 3.16 units and the fifth closes it. That step
    // does not yet report; the reports start with the next one, so three more steps give exactly
    // three.
    rt.Steps(4);
    EXPECT_LT(Vector3::Distance(coin.transform().position(), {3, 1, 0}), 0.1f);
    EXPECT_EQ(done, 0);
    rt.Steps(3);
    EXPECT_EQ(done, 3);  // in every step within precision, not once

    warrior.transform().SetPosition({3, 0, 2});
    // The goal has moved 2 units along z, which takes three steps of 0.75, so four are enough.
    rt.Steps(4);
    EXPECT_LT(Vector3::Distance(coin.transform().position(), {3, 1, 2}), 0.1f);

    s.Stop();
    // The target goes 12 units off in x, so a follower that still moved would leave the tolerance
    // of 0.1 in its first step.
    warrior.transform().SetPosition({-9, 0, 0});
    rt.Steps(2);
    EXPECT_LT(Vector3::Distance(coin.transform().position(), {3, 1, 2}), 0.1f);
}

TEST_F(StalkerTest, InstantFollowsAtOnceAndNeverReportsSmoothDampArrives) {
    GameObject& marker = Make("Marker");
    GameObject& target = Make("Target", {0, 0, 5});
    auto& s = marker.AddComponent<Stalker>();
    int done = 0;
    s.onDone.AddListener([&] { ++done; });
    s.movementType = Stalker::MovementType::Instant;
    s.Stalk(target.transform());
    rt.Steps(3);
    EXPECT_EQ(marker.transform().position(), Vector3(0, 0, 5));
    EXPECT_EQ(done, 0);

    // The same counter goes on being used. It is still 0 after the Instant steps, so a value above
    // 0 below can only come from the damped movement.
    s.movementType = Stalker::MovementType::SmoothDamp;
    s.speed = 4;  // a quarter of a second to catch up
    target.transform().SetPosition({0, 0, 9});
    rt.Step();
    const float first = marker.transform().position().z;
    EXPECT_GT(first, 5.0f);
    EXPECT_LT(first, 9.0f);
    rt.Steps(12);
    EXPECT_GT(done, 0);
    EXPECT_NEAR(marker.transform().position().z, 9.0f, 0.1f);
}

TEST_F(StalkerTest, OnceJumpsAndTheTargetCanBeMessagedOrDestroyed) {
    GameObject& tag = Make("Tag");
    GameObject& target = Make("Target", {4, 4, 4});
    auto& s = tag.AddComponent<Stalker>();
    // Set before the jump, because StalkAtOnce applies the filter within the call: x and z go to 4
    // while y keeps its own 0, with no step in between.
    s.ignore = Stalker::Y;
    s.StalkAtOnce(target.transform());
    EXPECT_EQ(tag.transform().position(), Vector3(4, 0, 4));

    int pinged = 0;
    // TransformCopy is only a component to register the message on; its copying plays no part
    // here.
    auto& receiver = target.AddComponent<TransformCopy>();
    Messages::Register(receiver, "Ping", [&] { ++pinged; });
    s.SendMessageToTarget("Ping");
    EXPECT_EQ(pinged, 1);

    // The destroyed target is looked at after a step. The reference then tests false, and both
    // sending a message and stepping on must get by without a target.
    s.Destroy(target.transform());
    rt.Step();
    EXPECT_FALSE(s.target);
    s.SendMessageToTarget("Ping");  // nothing to send to
    rt.Step();
}

using StalkerRigidbodyTest = EffectsScene;

TEST_F(StalkerRigidbodyTest, SweepsItsBodyInThePhysicsStepOrPlacesItInstantly) {
    GameObject& drone = Make("Drone");
    Rigidbody& body = drone.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    GameObject& target = Make("Target", {2, 0, 0});
    auto& s = drone.AddComponent<StalkerRigidbody>();
    s.physicsBody = &body;
    s.speed = 4;
    s.Stalk(target.transform());
    rt.Step();  // a quarter of a second of physics steps at 4 units a second: half way
    EXPECT_NEAR(body.position().x, 1.0f, 0.1f);
    EXPECT_EQ(drone.transform().position(), body.position());
    // About 1 unit is left, one frame's worth at 4 units a second; the second frame gives room for
    // rounding to whole physics steps.
    rt.Steps(2);
    EXPECT_LT(Vector3::Distance(body.position(), {2, 0, 0}), 0.1f);

    // The target is now 7 units away, seven frames at the swept speed, so arriving in one step
    // shows that the body was placed and not moved along.
    s.movementType = Stalker::MovementType::Instant;
    target.transform().SetPosition({-5, 0, 0});
    rt.Step();
    EXPECT_EQ(drone.transform().position(), Vector3(-5, 0, 0));
}

using StalkerScreenTest = EffectsScene;

TEST_F(StalkerScreenTest, FollowsAWorldObjectOnTheScreenOrInTheView) {
    GameObject& cameraObject = Make("Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    GameObject& enemy = Make("Enemy", {0, 0, 10});
    GameObject& canvas = Make("Canvas");
    RectTransform& canvasRect = canvas.AddComponent<RectTransform>();
    canvasRect.SetSizeDelta({100, 200});

    GameObject& bar = Make("HealthBar");
    auto& s = bar.AddComponent<StalkerScreen>();
    s.movementType = Stalker::MovementType::Instant;
    s.rootCanvasRect = &canvasRect;
    s.offset = {0, 5, 0};
    rt.Step();  // no target: it stays
    EXPECT_EQ(bar.transform().position(), Vector3::zero);
    EXPECT_EQ(s.screenCamera.get(), &camera);  // the main camera by default

    s.SetTarget(enemy.transform());
    rt.Step();
    // The enemy is straight ahead of the camera, at the middle of the view. Half of the 100 by 200
    // canvas is (50, 100), the offset lifts y to 105, and z keeps the distance of 10 from the
    // camera.
    EXPECT_LT(Vector3::Distance(bar.transform().position(), {50, 105, 10}), 1e-3f);

    s.conversionType = StalkerScreen::ConversionType::WorldToScreen;
    rt.Step();
    const Vector3 screen = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_LT(Vector3::Distance(bar.transform().position(), screen + Vector3(0, 5, 0)), 1e-3f);

    // Now the target's own position is read as a screen point. Feeding in the point computed above
    // must lead back to (0, 0, 10), and the offset is added after the conversion, in world units.
    s.conversionType = StalkerScreen::ConversionType::ScreenToWorld;
    enemy.transform().SetPosition(screen);
    rt.Step();
    EXPECT_LT(Vector3::Distance(bar.transform().position(), {0, 5, 10}), 1e-3f);
}

using TransformHelpersTest = EffectsScene;

TEST_F(TransformHelpersTest, SetParentMovesUnderItsParentOnEveryEnableAndCopiesCopyLocalValues) {
    GameObject& hud = Make("Hud", {10, 0, 0});
    GameObject& icon = Make("Icon", {1, 2, 3});
    auto& setParent = icon.AddComponent<SetParent>();
    setParent.parent = &hud.transform();
    // The parent was assigned after the component had been added, so the object is switched off
    // and on to run the enable again with the parent in place.
    icon.SetActive(false);
    icon.SetActive(true);
    EXPECT_EQ(icon.transform().parent(), &hud.transform());
    // The world position survives the move: under a parent at x 10 the icon's local x becomes -9.
    // Keeping the local values instead would have put it at x 11.
    EXPECT_EQ(icon.transform().position(), Vector3(1, 2, 3));

    GameObject& source = Make("Source");
    source.transform().SetLocalPosition({4, 5, 6});
    source.transform().SetLocalEulerAngles({0, 90, 0});
    source.transform().SetLocalScale({2, 2, 2});
    GameObject& copyObject = Make("Copy", {}, &hud.transform());
    // Make sets the world position, which under a parent at x 10 is local x -10, so the local
    // position is zeroed to give the next checks a known start.
    copyObject.transform().SetLocalPosition(Vector3::zero);
    auto& copy = copyObject.AddComponent<TransformCopy>();
    copy.CopyLocalRotationScale(source.transform());
    EXPECT_EQ(copyObject.transform().localPosition(), Vector3::zero);
    EXPECT_EQ(copyObject.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(copyObject.transform().localRotation(), source.transform().localRotation());
    // Unlike the call before, this one takes the position too. The values are local, so the copy
    // shows (4, 5, 6) under its own parent, although that parent stands at x 10.
    copy.CopyLocal(source.transform());
    EXPECT_EQ(copyObject.transform().localPosition(), Vector3(4, 5, 6));
}

}  // namespace
