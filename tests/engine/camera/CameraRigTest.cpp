// Framing a group at the distance the field of view needs, the damped follow, and shakes that
// leave no trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

// The runtime is declared first because the initializers after it already create game objects;
// destruction runs in reverse order, so it also goes last. `left` and `right` join no group until
// a test adds them.
struct CameraRigTest : ::testing::Test {
    Runtime rt;
    CameraTargetGroup& group = GameObject::Create("group").AddComponent<CameraTargetGroup>();
    Transform& left = Member({-5, 0, 0});
    Transform& right = Member({5, 0, 0});

    Transform& Member(const Vector3& p) {
        Transform& t = GameObject::Create("member").transform();
        t.SetPosition(p);
        return t;
    }

    // The damping fields keep the rig's own values, so a test that needs an exact position after
    // the group has moved sets them to 0. The first shot is exact after one step even so.
    CameraRig& MakeRig() {
        CameraRig& rig = GameObject::Create("camera").AddComponent<CameraRig>();
        rig.targetGroup = &group;
        rig.aspect = 1.0f;
        rig.padding = 0.0f;
        rig.minDistance = 1.0f;
        rig.maxDistance = 100.0f;
        return rig;
    }
};

TEST_F(CameraRigTest, FramesTheGroupSoItsSphereTouchesTheNarrowerSideOfTheView) {
    group.AddMember(&left, 1.0f, 1.0f);
    group.AddMember(&right, 1.0f, 1.0f);  // sphere of radius 6 around the origin
    struct Case {
        float fov, aspect, padding, minDistance, maxDistance, expected;
    };
    // An aspect below 1 makes the width the narrower side: tan 30° · 0.5625 ≈ 0.325, a half angle
    // of about 18°, so a radius of 6 needs a distance of about 19.4.
    const float portraitHalf = std::atan(std::tan(30.0f * Mathf::Deg2Rad) * 0.5625f);
    // The expected distance is (radius + padding) / sin(half of the narrower angle), held between
    // the minimum and maximum. At 60° that is 6 / 0.5 = 12, or 7 / 0.5 = 14 with a padding of 1;
    // an aspect of 2 changes nothing, as the height is then the narrower side. The last two cases
    // push 12 up to 20 and down to 10.
    for (const Case c : {Case{60, 1, 0, 1, 100, 12.0f}, Case{60, 2, 1, 1, 100, 14.0f},
                         Case{60, 0.5625f, 0, 1, 100, 6.0f / std::sin(portraitHalf)},
                         Case{90, 1, 0, 1, 100, 6.0f / std::sin(45.0f * Mathf::Deg2Rad)},
                         Case{60, 1, 0, 20, 100, 20.0f}, Case{60, 1, 0, 1, 10, 10.0f}}) {
        CameraRig& rig = MakeRig();
        rig.fieldOfView = c.fov;
        rig.aspect = c.aspect;
        rig.padding = c.padding;
        rig.minDistance = c.minDistance;
        rig.maxDistance = c.maxDistance;
        rt.Step();
        const Transform& cam = rig.transform();
        EXPECT_NEAR(Vector3::Distance(cam.position(), Vector3::zero), c.expected, 1e-3f)
            << c.fov << " " << c.aspect;
        EXPECT_NEAR(Vector3::Angle(cam.forward(), -cam.position()), 0.0f, 0.05f);
        EXPECT_EQ(cam.rotation(), Quaternion::Euler(rig.angles));
        rig.gameObject().SetActive(false);
    }
}

TEST_F(CameraRigTest, TheLensOfTheRigsCameraTakesThePlaceOfItsOwnFields) {
    group.AddMember(&left, 1.0f, 1.0f);
    group.AddMember(&right, 1.0f, 1.0f);
    GameObject& holder = GameObject::Create("holder");
    // The holder stays inactive while it is put together, so that the rig comes alive only with
    // its camera child and settings in place.
    holder.SetActive(false);
    Camera& camera = GameObject::Create("lens", &holder.transform()).AddComponent<Camera>();
    camera.SetFieldOfView(90.0f);
    camera.SetAspect(2.0f);
    CameraRig& rig = holder.AddComponent<CameraRig>();
    rig.targetGroup = &group;
    rig.padding = 0.0f;
    rig.minDistance = 1.0f;
    rig.aspect = 0.5f;  // not read: the lens says 2
    holder.SetActive(true);
    rt.Step();
    EXPECT_EQ(rig.lens.get(), &camera);
    // A 90° lens with an aspect of 2 gives 6 / sin 45° ≈ 8.49; the rig's own aspect of 0.5 would
    // have asked for about 13.4.
    EXPECT_NEAR(Vector3::Distance(rig.transform().position(), Vector3::zero),
                6.0f / std::sin(45.0f * Mathf::Deg2Rad), 1e-3f);
}

TEST_F(CameraRigTest, FollowsAMovedGroupOnADampedSpringWithoutOvershoot) {
    group.AddMember(&left, 1.0f, 1.0f);
    group.AddMember(&right, 1.0f, 1.0f);
    CameraRig& rig = MakeRig();
    rig.damping = 0.3f;
    rig.zoomDamping = 0.3f;
    rt.Step();
    const Vector3 start = rig.transform().position();
    left.SetPosition({15, 0, 0});
    right.SetPosition({25, 0, 0});
    // Both members move by 20, so the sphere keeps its radius and the camera its distance: only
    // the position shifts, by (20, 0, 0).
    const Vector3 goal = start + Vector3(20, 0, 0);

    float gap = Vector3::Distance(rig.transform().position(), goal);
    rt.Step();
    const float afterOne = Vector3::Distance(rig.transform().position(), goal);
    EXPECT_LT(afterOne, gap);
    EXPECT_GT(afterOne, 10.0f);  // not a jump
    gap = afterOne;
    for (int i = 0; i < 180; ++i) {
        rt.Step();
        const float now = Vector3::Distance(rig.transform().position(), goal);
        EXPECT_LE(now, gap + 1e-4f) << i;
        // The gap alone could miss an overshoot that lands nearer on the far side, so x is checked
        // as well.
        EXPECT_LE(rig.transform().position().x, goal.x + 1e-4f) << i;
        gap = now;
    }
    EXPECT_LT(gap, 1e-2f);
}

TEST_F(CameraRigTest, AnEmptyGroupKeepsTheLastShot) {
    group.AddMember(&left, 1.0f, 1.0f);
    group.AddMember(&right, 4.0f, 3.0f);
    CameraRig& rig = MakeRig();
    rig.damping = 0.0f;
    rig.zoomDamping = 0.0f;
    rt.Step();
    // Alone, the right member's radius of 3 sets the shot: 3 / sin 30° = 6 from its centre. With
    // no damping a single step gets there.
    group.RemoveMember(&left);
    rt.Step();
    const Vector3 shot = rig.transform().position();
    group.RemoveMember(&right);  // the last one leaves: the camera stays on it
    rt.Steps(60);
    EXPECT_EQ(rig.transform().position(), shot);
    EXPECT_NEAR(Vector3::Distance(shot, right.position()), 6.0f, 1e-3f);
}

TEST_F(CameraRigTest, AShakeMovesAcrossTheViewDecaysAndLeavesTheShotAsItWas) {
    group.AddMember(&left, 1.0f, 1.0f);
    group.AddMember(&right, 1.0f, 1.0f);
    CameraRig& shaken = MakeRig();
    // A second rig on the same group follows the same path, so subtracting its position leaves
    // just the shake, even while both still glide towards the moved group.
    CameraRig& calm = MakeRig();
    rt.Step();
    right.SetPosition({9, 0, 3});  // the shake rides on a moving shot
    const int id = shaken.Shake(0.5f, 0.5f, 20.0f);
    EXPECT_NE(id, 0);
    float early = 0.0f, late = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        rt.Step();
        const Vector3 offset = shaken.transform().position() - calm.transform().position();
        EXPECT_NEAR(Vector3::Dot(offset, shaken.transform().forward()), 0.0f, 1e-4f);
        EXPECT_LE(offset.magnitude(), 0.5f * 1.5f);
        // The offset can pass near zero in a single frame, so the peaks of the first and last
        // eight frames are compared.
        if (frame < 8) early = std::max(early, offset.magnitude());
        if (frame >= 22) late = std::max(late, offset.magnitude());
    }
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(late, early * 0.2f);
    rt.Step();
    EXPECT_FALSE(shaken.isShaking());
    EXPECT_EQ(shaken.transform().position(), calm.transform().position());
    EXPECT_EQ(shaken.shakeOffset(), Vector3::zero);
}

TEST_F(CameraRigTest, AShakenStillCameraReturnsExactlyAndKeepsMovesMadeByOthers) {
    CameraRig& rig = GameObject::Create("camera").AddComponent<CameraRig>();
    GameObject& holder = GameObject::Create("holder");
    holder.transform().SetPosition({1.25f, 3.5f, -2.0f});
    holder.transform().SetEulerAngles({0, 33, 0});
    // The uneven offset and the 33° turn would leave rounding errors if the rest position went
    // through world space and back, which the exact float comparisons below would catch.
    rig.transform().SetParent(&holder.transform(), false);
    rig.transform().SetLocalPosition({0.3f, 0.7f, 0.1f});
    const Vector3 local = rig.transform().localPosition();
    rig.Shake(1.0f, 0.25f);
    rt.Steps(5);
    EXPECT_NE(rig.transform().localPosition(), local);
    rt.Steps(15);
    EXPECT_EQ(rig.transform().localPosition().x, local.x);
    EXPECT_EQ(rig.transform().localPosition().y, local.y);
    EXPECT_EQ(rig.transform().localPosition().z, local.z);

    rig.Shake(1.0f, 0.25f);
    rt.Steps(3);
    // Taking the shake's offset back here would leave the camera beside (5, 5, 5), so a position
    // set from outside has to become the new rest position.
    rig.transform().SetLocalPosition({5, 5, 5});  // someone else places the camera mid-shake
    rt.Steps(20);
    EXPECT_EQ(rig.transform().localPosition(), Vector3(5, 5, 5));
}

TEST_F(CameraRigTest, StoppedShakesEndAtOnceAndMainIsTheFirstEnabledRig) {
    CameraRig& first = MakeRig();
    CameraRig& second = MakeRig();
    EXPECT_EQ(CameraRig::main(), &first);
    const int id = first.Shake(1.0f, 10.0f);
    first.Shake(1.0f, 10.0f);
    first.StopShake(id);
    EXPECT_TRUE(first.isShaking());
    first.StopAllShakes();
    EXPECT_FALSE(first.isShaking());
    EXPECT_EQ(first.Shake(0.0f, 1.0f), 0);
    // An inactive object and a disabled component both take a rig out of the choice, without a
    // step in between.
    first.gameObject().SetActive(false);
    EXPECT_EQ(CameraRig::main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(CameraRig::main(), nullptr);
}

TEST_F(CameraRigTest, WithShakesSwitchedOffARunningShakeEndsAndNewOnesAreNotTaken) {
    group.AddMember(&left, 1.0f, 1.0f);
    CameraRig& shaken = MakeRig();
    CameraRig& calm = MakeRig();
    rt.Step();
    shaken.Shake(0.5f, 2.0f);
    rt.Steps(3);
    // Were the two rigs not apart here, their equality afterwards would prove nothing.
    ASSERT_NE(shaken.transform().position(), calm.transform().position());

    shaken.SetShakesAllowed(false);
    EXPECT_FALSE(shaken.isShaking());
    EXPECT_EQ(shaken.Shake(0.5f, 2.0f), 0);
    for (int frame = 0; frame < 10; ++frame) {
        rt.Step();
        EXPECT_EQ(shaken.transform().position(), calm.transform().position()) << frame;
    }

    shaken.SetShakesAllowed(true);
    EXPECT_NE(shaken.Shake(0.5f, 2.0f), 0);
    rt.Steps(3);
    EXPECT_NE(shaken.transform().position(), calm.transform().position());
}

}  // namespace
