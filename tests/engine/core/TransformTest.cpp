/*
 * Builds small hierarchies and compares world values with results worked out from the local
 * position, rotation and scale of the objects above. The fixture's parent is moved, turned and
 * scaled at once, so a wrong order of those steps shows in its child's numbers. Changes go through
 * setters and reparenting and are read back immediately; no test needs a runtime step. Refused
 * changes are checked in the log, and enabling callbacks in a journal.
 */
#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

namespace {

struct TransformTest : ::testing::Test {
    quill::test::Journal journal;  // outlives the runtime, whose teardown still reports
    Runtime rt;
    // parent at (10,0,0), turned 90° about Y (its forward is world right), scaled by 2
    Transform& parent = GameObject::Create("parent").transform();
    Transform& child = GameObject::Create("child", &parent).transform();
    TransformTest() {
        parent.SetPosition(Vector3(10, 0, 0));
        parent.SetRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale(Vector3(2, 2, 2));
        // In world space this is (12, 0, 0): scaled to (0, 0, 2), turned to (2, 0, 0), then moved
        // by 10.
        child.SetLocalPosition(Vector3(0, 0, 1));
    }
};

TEST_F(TransformTest, WorldValuesComeFromTheParentChain) {
    EXPECT_EQ(child.position(), Vector3(12, 0, 0));
    EXPECT_EQ(child.forward(), Vector3::right);
    EXPECT_EQ(child.right(), Vector3::back);
    EXPECT_EQ(child.up(), Vector3::up);
    EXPECT_EQ(child.lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(parent.TransformPoint(Vector3(0, 0, 1)), Vector3(12, 0, 0));
    EXPECT_EQ(parent.InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
    EXPECT_EQ(parent.TransformDirection(Vector3::forward), Vector3::right) << "no scale";
    EXPECT_EQ(parent.TransformVector(Vector3::forward), Vector3(2, 0, 0)) << "with scale";
    EXPECT_EQ(parent.InverseTransformVector(Vector3(2, 0, 0)), Vector3::forward);
    EXPECT_EQ(child.localToWorldMatrix().MultiplyPoint(Vector3::zero), Vector3(12, 0, 0));
    EXPECT_EQ(child.worldToLocalMatrix().MultiplyPoint(Vector3(12, 0, 0)), Vector3::zero);

    // The way back undoes the parent in reverse: minus (10, 0, 0) leaves (0, 4, 0), the turn about
    // Y does not change it, and dividing by 2 gives (0, 2, 0).
    child.SetPosition(Vector3(10, 4, 0));
    EXPECT_EQ(child.localPosition(), Vector3(0, 2, 0));
    child.SetRotation(Quaternion::identity);
    EXPECT_EQ(child.localRotation(), Quaternion::Euler(0, -90, 0));
}

// The world matrix is kept between reads: every way a world value can change must reach it, down
// to a grandchild whose matrix was read before the change.
TEST_F(TransformTest, TheWorldMatrixFollowsEveryChangeAboveIt) {
    Transform& grandchild = GameObject::Create("grandchild", &child).transform();
    Transform& other = GameObject::Create("other").transform();
    other.SetPosition(Vector3(0, 5, 0));
    const auto origin = [&] {
        return grandchild.localToWorldMatrix().MultiplyPoint(Vector3::zero);
    };
    // Multiplies the local values from the root down to the grandchild on every call, so it
    // depends on no kept matrix and serves as the reference.
    const auto fresh = [&] {
        std::vector<const Transform*> chain;
        for (const Transform* t = &grandchild; t; t = t->parent())
            chain.insert(chain.begin(), t);
        Matrix4x4 m = Matrix4x4::TRS(chain[0]->localPosition(), chain[0]->localRotation(),
                                     chain[0]->localScale());
        for (std::size_t k = 1; k < chain.size(); ++k)
            m = m * Matrix4x4::TRS(chain[k]->localPosition(), chain[k]->localRotation(),
                                   chain[k]->localScale());
        return m.MultiplyPoint(Vector3::zero);
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each starts from the hierarchy the one before left, so their order
    // matters. Coming back to the parent needs the child to be under `other` first, and the last
    // entry moves the child as a root.
    const Change changes[] = {
        {"parent moved", [&] { parent.SetPosition(Vector3(1, 2, 3)); }},
        {"parent turned", [&] { parent.SetRotation(Quaternion::Euler(0, 45, 0)); }},
        {"parent scaled", [&] { parent.SetLocalScale(Vector3(3, 1, 1)); }},
        {"child moved locally", [&] { child.SetLocalPosition(Vector3(0, 1, 0)); }},
        {"child turned locally", [&] { child.SetLocalRotation(Quaternion::Euler(90, 0, 0)); }},
        {"grandchild moved", [&] { grandchild.SetLocalPosition(Vector3(0, 0, 2)); }},
        {"child put under another, local values kept", [&] { child.SetParent(&other, false); }},
        {"child back, world values kept", [&] { child.SetParent(&parent, true); }},
        {"child made a root", [&] { child.SetParent(nullptr, false); }},
        {"root moved", [&] { child.Translate(Vector3(4, 0, 0), Space::World); }},
    };
    for (const Change& c : changes) {
        (void)origin();  // read, so that the matrix is kept before the change
        c.apply();
        // Only agreement between matrix and local values is checked here, not that reparenting
        // kept the world values.
        EXPECT_EQ(origin(), fresh()) << c.what;
    }
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValuesOnRequest) {
    Transform& other = GameObject::Create("other").transform();
    other.SetPosition(Vector3(0, 5, 0));

    child.SetParent(&other, true);
    EXPECT_EQ(child.position(), Vector3(12, 0, 0));
    EXPECT_EQ(child.forward(), Vector3::right);
    EXPECT_EQ(child.lossyScale(), Vector3(2, 2, 2));
    // (12, 0, 0) - (0, 5, 0): the local position changes so that the world position can stay.
    EXPECT_EQ(child.localPosition(), Vector3(12, -5, 0));

    // With `false` the same local numbers are read in the parent's space, so the child jumps to
    // (10, -10, -24) in the world.
    child.SetParent(&parent, false);
    EXPECT_EQ(child.localPosition(), Vector3(12, -5, 0));
    EXPECT_EQ(child.parent(), &parent);

    child.SetParent(nullptr);
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(child.gameObject().scene(), &rt.activeScene());
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(TransformTest, CyclesAreRefusedAndTheHierarchyIsUnchanged) {
    LogCapture log;
    // The first call would put the parent under its own child, the second under itself; each is
    // refused with one logged error instead of an exception.
    parent.SetParent(&child);
    parent.SetParent(&parent);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(log.messages(LogType::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("would become its own ancestor"));
}

TEST_F(TransformTest, LookAtAndRotationsTurnTheForwardAxis) {
    Transform& t = GameObject::Create("eye").transform();
    t.SetPosition(Vector3(0, 0, 0));
    t.LookAt(Vector3(5, 0, 0));
    EXPECT_EQ(t.forward(), Vector3::right);
    t.LookAt(Vector3(0, 0, -3));
    EXPECT_EQ(t.forward(), Vector3::back);
    t.SetRotation(Quaternion::identity);
    t.Rotate(Vector3(0, 90, 0));
    EXPECT_EQ(t.forward(), Vector3::right);
    // Half a turn about the vertical axis through (0, 0, 1) takes the origin to (0, 0, 2) and
    // turns right into left.
    t.RotateAround(Vector3(0, 0, 1), Vector3::up, 180);
    EXPECT_EQ(t.position(), Vector3(0, 0, 2));
    EXPECT_EQ(t.forward(), Vector3::left);
    t.SetForward(Vector3(0, 0, 1));
    EXPECT_EQ(t.forward(), Vector3::forward);
    // Forward is world forward at this point, so the result is the same in local and world space.
    t.Translate(Vector3(0, 0, 1));
    EXPECT_EQ(t.position(), Vector3(0, 0, 3));
}

TEST_F(TransformTest, ChildrenKeepSiblingOrderAndCanBeFoundByPath) {
    Transform& second = GameObject::Create("second", &parent).transform();
    GameObject::Create("leaf", &second);
    EXPECT_EQ(parent.GetChild(0).name(), "child");
    EXPECT_EQ(parent.Find("second/leaf")->name(), "leaf");
    EXPECT_EQ(parent.Find("second/missing"), nullptr);
    // Moving `second` to the front pushes `child` from index 0 to 1.
    second.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0).name(), "second");
    EXPECT_EQ(child.GetSiblingIndex(), 1);
    EXPECT_TRUE(parent.Find("second/leaf")->IsChildOf(parent));
    EXPECT_EQ(&parent.Find("second/leaf")->root(), &parent);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivatesTheObject) {
    Transform& hidden = GameObject::Create("hidden").transform();
    hidden.gameObject().SetActive(false);
    child.gameObject().AddComponent<quill::test::Recorder>(journal);
    // Adding the recorder to an active object has already written entries; clearing them leaves
    // just what the reparenting causes.
    journal.clear();
    child.SetParent(&hidden);
    child.SetParent(&parent);
    EXPECT_THAT(journal, ::testing::ElementsAre("child:OnDisable", "child:OnEnable"));
}

}  // namespace
