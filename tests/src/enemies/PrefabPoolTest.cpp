// The pool hands out returned items first, oldest first, and makes new ones only when none wait.

#include "src/enemies/PrefabPool.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// Counts the items really made, which tells a new item from one handed out again.
class Item : public engine::Behaviour {
public:
    static inline int made = 0;
    void Awake() override { ++made; }
};

class ItemPool : public PrefabPool<Item> {
public:
    using PrefabPool<Item>::ExpectedAmount;
    using PrefabPool<Item>::SetExpectedAmount;
};

struct PrefabPoolTest : ::testing::Test {
    engine::Runtime rt;
    ItemPool& pool = engine::GameObject::Create("pool").AddComponent<ItemPool>();
    PrefabPoolTest() {
        rt.RegisterPrefab("Item", [](engine::GameObject& root) { root.AddComponent<Item>(); });
        pool.prefab = engine::Prefab("Item");
        // The counter is static and keeps its value from the test before, so it is reset before
        // the pool is initialised.
        Item::made = 0;
        pool.OnInitialize();
    }
};

TEST_F(PrefabPoolTest, ReturnedItemsAreReusedInTheOrderTheyCameBack) {
    Item* a = pool.Activate();
    Item* b = pool.Activate();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->gameObject().name(), "Item");
    EXPECT_EQ(a->transform().parent(), &pool.transform()) << "made under the pool";
    EXPECT_EQ(pool.ActiveCount(), 2);

    pool.Deactivate(*b, true);
    // The second return of the same item must change nothing: it may neither lower the active
    // count again nor put b in the queue twice.
    pool.Deactivate(*b, true);
    pool.Deactivate(*a, false);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(a->gameObject().activeSelf()) << "returned without hiding";
    EXPECT_EQ(pool.ActiveCount(), 0);

    EXPECT_EQ(pool.Activate(), b) << "first back, first out";
    EXPECT_FALSE(b->gameObject().activeSelf()) << "handing out does not show it";
    EXPECT_EQ(pool.Activate(), a);
    EXPECT_NE(pool.Activate(), nullptr) << "returned twice, queued once: a new one now";
    // The items a and b were made first, and the third only when the queue had run empty.
    EXPECT_EQ(Item::made, 3);

    // Takes back all three items that are out and hides them, including a, which was returned
    // visible before and never hidden until now.
    pool.ClearActive();
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_FALSE(a->gameObject().activeSelf());
    engine::Ref<Item> gone(a);
    pool.DestroyInactive();
    // The reference turns false only when the destruction has taken effect, which the step allows
    // for.
    rt.Step();
    EXPECT_FALSE(gone);
    EXPECT_NE(pool.Activate(), nullptr);
    EXPECT_EQ(Item::made, 4) << "the destroyed ones are not handed out";
}

TEST_F(PrefabPoolTest, IdsCountUpAndRoomForChildrenCanBeReserved) {
    // The counter may have been moved by earlier calls, so the test compares two calls in a row
    // and expects no fixed number.
    const int first = ItemPool::IDCount();
    EXPECT_EQ(ItemPool::IDCount(), first + 1);
    pool.SetExpectedAmount(40);
    // At least 40 and not exactly 40, since more room than asked for is allowed.
    EXPECT_GE(pool.ExpectedAmount(), 40);
}

}  // namespace
