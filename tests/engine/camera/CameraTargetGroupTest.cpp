// The group's weighted centre and bounding volumes, and how members come and go.

#include <gtest/gtest.h>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using namespace engine;

// Members are built in declaration order, so the runtime is up before the group's object is
// created in it.
struct TargetGroupTest : ::testing::Test {
    Runtime rt;
    CameraTargetGroup& group = GameObject::Create("group").AddComponent<CameraTargetGroup>();

    Transform& At(const Vector3& p) {
        Transform& t = GameObject::Create("member").transform();
        t.SetPosition(p);
        return t;
    }
};

TEST_F(TargetGroupTest, CentreIsWeightedAndTheSphereReachesEveryMembersRadius) {
    group.AddMember(&At({0, 0, 0}), 1.0f, 2.0f);
    group.AddMember(&At({4, 0, 0}), 3.0f, 0.5f);
    group.AddMember(&At({100, 0, 0}), 0.0f, 1.0f);  // weight 0: not part of the shot
    const BoundingSphere s = group.Sphere();
    // The centre is the weighted mean: (0 * 1 + 4 * 3) / (1 + 3) = 3 on x. The member at 100 has
    // weight 0 and pulls nothing.
    EXPECT_EQ(s.position, Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(s.radius, 5.0f);  // 3 to the first member plus its 2
    const Bounds box = group.BoundingBox();
    // The box joins each weighted member's cube: x runs from -2 to 2 and from 3.5 to 4.5, while
    // the first member's radius of 2 sets y and z.
    EXPECT_EQ(box.min(), Vector3(-2, -2, -2));
    EXPECT_EQ(box.max(), Vector3(4.5f, 2, 2));
}

TEST_F(TargetGroupTest, AddingAgainUpdatesAndRemovingTakesTheMemberOut) {
    Transform& a = At({0, 0, 0});
    Transform& b = At({0, 0, 6});
    group.AddMember(&a, 1.0f, 1.0f);
    group.AddMember(&b, 1.0f, 1.0f);
    group.AddMember(&b, 2.0f, 3.0f);
    ASSERT_EQ(group.members().size(), 2u);
    EXPECT_EQ(group.FindMember(&b), 1);
    // Adding b again replaced its weight: (0 * 1 + 6 * 2) / 3 = 4. A kept old weight would give 3,
    // and a second entry 4.5.
    EXPECT_EQ(group.Sphere().position, Vector3(0, 0, 4));
    group.RemoveMember(&a);
    EXPECT_EQ(group.FindMember(&a), -1);
    EXPECT_EQ(group.Sphere().position, Vector3(0, 0, 6));
    EXPECT_FLOAT_EQ(group.Sphere().radius, 3.0f);
}

TEST_F(TargetGroupTest, AnEmptyGroupKeepsItsLastCentre) {
    group.transform().SetPosition({7, 0, 7});
    rt.Step();
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_EQ(group.Sphere().position, Vector3(7, 0, 7));  // nothing framed yet: its own place

    Transform& a = At({1, 0, 1});
    Transform& b = At({3, 0, 1});
    group.AddMember(&a, 1.0f, 1.0f);
    group.AddMember(&b, 1.0f, 1.0f);
    EXPECT_EQ(group.center(), Vector3(2, 0, 1));
    group.RemoveMember(&a);
    group.AddMember(&b, 0.0f, 1.0f);
    EXPECT_TRUE(group.IsEmpty());
    // Nothing reads the centre while b stands alone with weight 1, so the member changes
    // themselves must bring the remembered centre up to date.
    EXPECT_EQ(group.Sphere().position, Vector3(3, 0, 1));
    EXPECT_FLOAT_EQ(group.Sphere().radius, 0.0f);
}

TEST_F(TargetGroupTest, DestroyedMembersDropOut) {
    Transform& a = At({0, 0, 0});
    GameObject& doomed = GameObject::Create("enemy");
    doomed.transform().SetPosition({10, 0, 0});
    group.AddMember(&a, 1.0f, 1.0f);
    group.AddMember(&doomed.transform(), 1.0f, 1.0f);
    Object::DestroyImmediate(doomed);
    // No frame has run since the destroy, so the sphere itself has to leave out the dead member;
    // the list is checked only after a step.
    EXPECT_EQ(group.Sphere().position, Vector3::zero);
    rt.Step();
    EXPECT_EQ(group.members().size(), 1u);
}

}  // namespace
