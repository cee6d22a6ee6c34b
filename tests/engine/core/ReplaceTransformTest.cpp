/*
 * Adding a component derived from Transform must swap out the object's plain Transform, and the
 * test checks that position, parent and child links all carry over to the new one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

class WideTransform : public Transform {
public:
    int extra = 7;
};

TEST(ReplaceTransform, SpecialisedTransformTakesThePlaceOfThePlainOneKeepingHierarchyAndValues) {
    Runtime rt;
    GameObject& parent = GameObject::Create("parent");
    GameObject& go = GameObject::Create("child", &parent.transform());
    GameObject& grandChild = GameObject::Create("grandChild", &go.transform());
    go.transform().SetLocalPosition({1, 2, 3});
    // Watches the replaced Transform, which must be destroyed and not merely detached.
    Ref<Transform> old(&go.transform());

    WideTransform& wide = go.AddComponent<WideTransform>();

    EXPECT_EQ(&go.transform(), &wide);
    EXPECT_EQ(go.GetComponent<Transform>(), &wide);
    // Still one component: the new Transform replaced the old one and was not added beside it.
    EXPECT_EQ(go.componentCount(), 1);
    EXPECT_FALSE(old);
    EXPECT_EQ(wide.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(wide.parent(), &parent.transform());
    ASSERT_EQ(wide.childCount(), 1);
    EXPECT_EQ(&wide.GetChild(0), &grandChild.transform());
    // The link is checked from below as well, since the grandchild must not go on pointing at the
    // old parent.
    EXPECT_EQ(grandChild.transform().parent(), &wide);
}

}  // namespace
}  // namespace engine
