/*
 * Runs object-level helpers against a live engine runtime: switching objects on and off, finding
 * or adding components, instantiating, reparenting, destroying and aiming. Each test gets a fresh
 * fixture holding a runtime and one root object, builds a small hierarchy under it and then reads
 * the resulting scene state back. Small behaviours defined at the top act as probes: some mark an
 * object for lookup by type, others record disable calls and messages. Deferred destruction needs
 * a runtime step before its effect can be checked, so those tests look at the state both before
 * and after stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "src/util/ObjectExtensions.h"
#include "src/util/UtilityExtensions.h"

namespace Quillmere {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Two empty types are enough here, because component lookup goes by type: an object holding one
// must not answer for the other.
class Marker : public engine::Behaviour {};
class Other : public engine::Behaviour {};

// Records the order in which rows are switched off.
class Row : public engine::Behaviour {
public:
    // The journal is held by reference, so it has to outlive the row, including the disable call
    // that runs while the row is being destroyed.
    explicit Row(std::vector<std::string>& journal) : journal_(journal) {}
    void OnDisable() override { journal_.push_back(gameObject().name()); }

private:
    std::vector<std::string>& journal_;
};

// Counts the children-destroyed messages its object receives.
class ChildWatcher : public engine::Behaviour {
public:
    // The handler captures this, so each watcher counts on its own and tests can tell which object
    // in the hierarchy a message reached.
    void Awake() override {
        engine::Messages::Register(*this, "OnChildrenDestroyed", [this] { ++calls; });
    }
    int calls = 0;
};

// Member order matters: members are initialised from top to bottom, so the runtime exists before
// root is created and is torn down after the reference to it is gone.
struct UtilitySceneExtensions : ::testing::Test {
    engine::Runtime rt;
    GameObject& root = GameObject::Create("root");

    // Siblings line up in creation order, which the tests on child order and destruction order
    // rely on.
    GameObject& Child(GameObject& parent, const std::string& name) {
        return GameObject::Create(name, &parent.transform());
    }
    // Returns names rather than pointers, so a failed comparison prints something readable; a
    // childless object gives an empty vector.
    std::vector<std::string> ChildNames(const GameObject& go) {
        std::vector<std::string> names;
        for (int i = 0; i < go.childCount(); ++i)
            names.push_back(go.childAt(i).name());
        return names;
    }
};

TEST_F(UtilitySceneExtensions, ShowAndHideSwitchTheObjectAndVisibilityReadsTheHierarchy) {
    GameObject& child = Child(root, "child");
    Marker& marker = child.AddComponent<Marker>();
    // Hiding the parent leaves the child's own flag on. The local check reads that flag, while the
    // other check also takes the ancestors into account, so the two disagree here.
    UtilityExtensions::Hide(root);
    EXPECT_TRUE(UtilityExtensions::IsVisibleLocal(marker));
    EXPECT_FALSE(UtilityExtensions::IsVisible(marker));
    // Root has to be shown again first: with a hidden ancestor, the later IsVisible check on the
    // marker would stay false however the child is switched.
    UtilityExtensions::Show(root);
    UtilityExtensions::Hide(marker);
    EXPECT_FALSE(child.activeSelf());
    UtilityExtensions::Show(marker, true);
    EXPECT_TRUE(UtilityExtensions::IsVisible(marker));
    ObjectExtensions::SetActive(marker, false);
    EXPECT_FALSE(UtilityExtensions::IsVisibleLocal(marker));
    UtilityExtensions::Show(child, true);
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(UtilitySceneExtensions, ComponentsAreFoundOrAddedOnce) {
    // The same address and a count of one together show that the second call found the component
    // instead of adding another.
    Marker& added = UtilityExtensions::GetOrCreateComponent<Marker>(root);
    EXPECT_EQ(&UtilityExtensions::GetOrCreateComponent<Marker>(root), &added);
    EXPECT_EQ(root.GetComponents<Marker>().size(), 1u);

    engine::Ref<Other> cached;
    // With the last argument false, a failed lookup leaves the object as it was; with true, the
    // component is added and also stored in the reference passed in.
    EXPECT_EQ(UtilityExtensions::GetComponentSmart(root, cached, false), nullptr);
    EXPECT_EQ(root.GetComponent<Other>(), nullptr);
    Other* created = UtilityExtensions::GetComponentSmart(root, cached, true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(cached.get(), created);

    // A remembered component is used as it is, even from another object.
    GameObject& elsewhere = GameObject::Create("elsewhere");
    EXPECT_EQ(UtilityExtensions::GetComponentSmart(elsewhere, cached, true), created);
    // Once it is destroyed, the object is asked again.
    engine::Object::DestroyImmediate(created);
    Other* replacement = UtilityExtensions::GetComponentSmart(elsewhere, cached, true);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(&replacement->gameObject(), &elsewhere);
}

// Three decoys surround the two expected hits: a child without the component, a grandchild with it
// and the root itself with it. The first must not leave a null entry and the other two must not be
// collected.
TEST_F(UtilitySceneExtensions, ImmediateChildrenOnlyInChildOrder) {
    GameObject& a = Child(root, "a");
    Child(root, "none");
    GameObject& b = Child(root, "b");
    Marker& ma = a.AddComponent<Marker>();
    Marker& mb = b.AddComponent<Marker>();
    Child(a, "grandchild").AddComponent<Marker>();
    root.AddComponent<Marker>();
    EXPECT_EQ(UtilityExtensions::GetComponentsInImmediateChildren<Marker>(root.transform()),
              (std::vector<Marker*>{&ma, &mb}));
}

TEST_F(UtilitySceneExtensions, InstantiatedObjectsSitUnderTheParentWithACleanLocalTransform) {
    // Position, scale and rotation all differ from the defaults, so a call that kept the prefab's
    // own transform would fail the checks below.
    rt.RegisterPrefab("Crate", [](GameObject& go) {
        go.transform().SetLocalPosition({5, 5, 5});
        go.transform().SetLocalScale({2, 2, 2});
        go.transform().SetLocalEulerAngles({0, 90, 0});
        go.AddComponent<Marker>();
    });
    root.SetLayer(6);
    // The parent stands away from the origin, so a position applied in world space instead of
    // local space would show up as an offset of 10 on x.
    root.transform().SetPosition({10, 0, 0});
    Marker& holder = root.AddComponent<Marker>();

    struct Case {
        const char* name;
        GameObject* made;
        int layer;
        Vector3 localPosition;
    };
    GameObject* plain =
        UtilityExtensions::Instantiate(engine::Prefab("Crate"), &root.transform(), 3);
    GameObject* placed = UtilityExtensions::Instantiate(engine::Prefab("Crate"), &root.transform(),
                                                        4, Vector3(1, 2, 3));
    // No layer is passed here: the new object takes the one of the holder's object, which is why
    // root is put on layer 6 before this call.
    GameObject* smart = UtilityExtensions::InstantiateSmart(engine::Prefab("Crate"), holder);
    ASSERT_NE(plain, nullptr);
    // The source is now a scene object on layer 3 rather than a prefab, and the copy must still
    // end up on the holder's layer 6. The assertion above guards the dereference.
    GameObject* copy = UtilityExtensions::InstantiateSmart(*plain, holder, Vector3(0, 1, 0));
    const std::vector<Case> cases = {
        {"plain", plain, 3, Vector3::zero},
        {"placed", placed, 4, Vector3(1, 2, 3)},
        {"smart", smart, 6, Vector3::zero},
        {"copy", copy, 6, Vector3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.made, nullptr);
        EXPECT_EQ(c.made->parent(), &root);
        EXPECT_EQ(c.made->layer(), c.layer);
        EXPECT_TRUE(c.made->transform().localPosition().Equals(c.localPosition));
        EXPECT_TRUE(c.made->transform().localScale().Equals(Vector3::one));
        EXPECT_EQ(c.made->transform().localRotation(), Quaternion::identity);
        EXPECT_NE(c.made->GetComponent<Marker>(), nullptr);
    }

    // The capture has to exist before the failing call, since the test expects both a null result
    // and a log entry naming the prefab.
    engine::LogCapture log;
    EXPECT_EQ(UtilityExtensions::Instantiate(engine::Prefab("Missing"), &root.transform(), 1),
              nullptr);
    EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(UtilitySceneExtensions, SetParentAttachesSetsTheLayerAndResetsTheLocalTransform) {
    GameObject& mover = GameObject::Create("mover");
    mover.transform().SetPosition({3, 3, 3});
    mover.transform().SetLocalScale({4, 4, 4});
    root.transform().SetPosition({10, 0, 0});
    UtilityExtensions::SetParent(mover.transform(), &root.transform(), 9, Vector3(0, 2, 0));
    EXPECT_EQ(mover.parent(), &root);
    EXPECT_EQ(mover.layer(), 9);
    EXPECT_TRUE(mover.transform().localPosition().Equals(Vector3(0, 2, 0)));
    EXPECT_TRUE(mover.transform().localScale().Equals(Vector3::one));
    // The parent has neither rotation nor scale, so the world position is the plain sum (10, 0, 0)
    // + (0, 2, 0). The mover's old position (3, 3, 3) leaves no trace.
    EXPECT_EQ(mover.transform().position(), Vector3(10, 2, 0));

    UtilityExtensions::ResetTransform(mover.transform(), Vector3(1, 0, 0),
                                      Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    EXPECT_TRUE(mover.transform().localScale().Equals(Vector3(2, 2, 2)));
    EXPECT_EQ(mover.transform().localRotation(), Quaternion::Euler(0, 90, 0));
}

// Both modes must give the same order and the same messages; they differ in when the rows cease to
// exist. Each pass builds its own hierarchy so that counters and journals start at zero.
TEST_F(UtilitySceneExtensions, DestroyChildrenClearsLastFirstAndTellsReceiversUpwards) {
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "end of frame");
        GameObject& top = GameObject::Create("top");
        ChildWatcher& topWatcher = top.AddComponent<ChildWatcher>();
        GameObject& list = Child(top, "list");
        ChildWatcher& listWatcher = list.AddComponent<ChildWatcher>();
        std::vector<std::string> switchedOff;
        std::vector<engine::Ref<GameObject>> rows;
        for (const char* name : {"row0", "row1", "row2"}) {
            GameObject& row = Child(list, name);
            row.AddComponent<Row>(switchedOff);
            // These references turn false once their object is destroyed, which lets the test ask
            // about a row after it may be gone.
            rows.emplace_back(row);
        }

        int rowMessages = 0;
        engine::Messages::Register(*rows[0]->GetComponent<Row>(), "OnChildrenDestroyed",
                                   [&rowMessages] { ++rowMessages; });

        UtilityExtensions::DestroyChildren(&listWatcher, immediate);
        // Checked before any step: even in deferred mode the rows are switched off during the call
        // itself, starting from the last child.
        EXPECT_EQ(switchedOff, (std::vector<std::string>{"row2", "row1", "row0"}));
        if (!immediate) {
            for (const auto& row : rows) {
                ASSERT_TRUE(row);
                EXPECT_FALSE(row->activeSelf());
            }
            // Until this step the rows exist but are inactive; the step carries out the pending
            // destruction.
            rt.Step();
        }
        for (const auto& row : rows)
            EXPECT_FALSE(row);
        EXPECT_TRUE(ChildNames(list).empty());
        // Counted after the step, so a second message sent when the rows really vanish would be
        // caught as well.
        EXPECT_EQ(listWatcher.calls, 1);
        EXPECT_EQ(topWatcher.calls, 1);
        EXPECT_EQ(rowMessages, 0);  // the message goes up, never down
    }
}

TEST_F(UtilitySceneExtensions, DestroyChildrenOfNoComponentIsLogged) {
    engine::LogCapture log;
    UtilityExtensions::DestroyChildren(nullptr);
    EXPECT_TRUE(log.Contains("Behaviour null, cannot release children"));
}

TEST_F(UtilitySceneExtensions, DestroyIsDeferredUnlessImmediate) {
    engine::Ref<GameObject> later = &GameObject::Create("later");
    engine::Ref<GameObject> now = &GameObject::Create("now");
    UtilityExtensions::Destroy(later.get(), false);
    UtilityExtensions::Destroy(now.get(), true);
    // Both calls have been made, but no step has run yet, so the two references differ only by the
    // immediate flag.
    EXPECT_FALSE(now);
    EXPECT_TRUE(later);
    rt.Step();
    EXPECT_FALSE(later);
}

TEST_F(UtilitySceneExtensions, LookAtHorizontalOnlyYaws) {
    GameObject& target = GameObject::Create("target");
    target.transform().SetPosition({3, 10, 4});
    root.transform().SetPosition({0, 1, 0});
    UtilityExtensions::LookAtHorizontal(root.transform(), target.transform());
    // The offset is (3, 9, 4). Dropping the height leaves (3, 0, 4) with length 5, hence (0.6, 0,
    // 0.8); a full look-at would tilt the object upwards.
    EXPECT_EQ(root.transform().forward(), Vector3(0.6f, 0, 0.8f));
    UtilityExtensions::LookAtHorizontal(root.transform(), Vector3(-5, -3, 0));
    EXPECT_EQ(root.transform().forward(), Vector3(-1, 0, 0));
}

TEST_F(UtilitySceneExtensions, LookAt2DPointsTheRightAxisInThePlane) {
    root.transform().SetPosition({1, 1, 0});
    // The offset is (0, 3, 7); without its depth it points straight up, so the right axis becomes
    // (0, 1, 0) and forward keeps pointing along z.
    UtilityExtensions::LookAt2D(root.transform(), Vector3(1, 4, 7));
    EXPECT_EQ(root.transform().right(), Vector3(0, 1, 0));
    EXPECT_EQ(root.transform().forward(), Vector3::forward);
}

// 0b1010 has bits 1 and 3 set, and -1 has all 32. Layers 32 and -1 must give false even for the
// full mask, since shifting a 32-bit value by such an amount is undefined in C++.
TEST_F(UtilitySceneExtensions, LayerMaskTestsTheLayerBit) {
    struct Case {
        int mask;
        int layer;
        bool expected;
    };
    const std::vector<Case> cases = {
        {0b1010, 1, true},   {0b1010, 2, false}, {0b1010, 3, true}, {-1, 31, true},
        {1 << 30, 30, true}, {0, 0, false},      {-1, 32, false},   {-1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " layer " << c.layer);
        EXPECT_EQ(UtilityExtensions::IsInLayerMask(c.mask, c.layer), c.expected);
    }
    root.SetLayer(5);
    EXPECT_TRUE(UtilityExtensions::IsInLayerMask(1 << 5, root));
    EXPECT_FALSE(UtilityExtensions::IsInLayerMask(1 << 4, root));
}

}  // namespace
}  // namespace Quillmere
