// Effect pools show an effect where they are asked and take it back after its time; a row of
// pools picks one by index.

#include "src/enemies/EffectPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/enemies/EffectPoolArray.h"
#include "src/enemies/EffectPoolTimedObject.h"

namespace {

using engine::Vector3;

// The runtime is declared first because members are initialised in the order of their declaration:
// it exists before the next two initialisers create the object and the pool, and it is destroyed
// after them.
struct EffectPoolTest : ::testing::Test {
    engine::Runtime rt;
    engine::GameObject& holder = engine::GameObject::Create("holder");
    EffectPool& pool = holder.AddComponent<EffectPool>();

    EffectPoolTest() {
        rt.RegisterPrefab("Spark", [](engine::GameObject& root) {
            // Half a second is the effect's own time. The steps below are chosen around it: 0.4
            // seconds falls short of it, 0.6 goes past it.
            root.AddComponent<EffectPoolTimedObject>().time = 0.5f;
        });
        pool.prefab = engine::Prefab("Spark");
        // Called by hand, and only once the prefab is registered and set on the pool.
        pool.OnInitialize();
    }
};

TEST_F(EffectPoolTest, AnEffectShowsWhereAskedAndGoesBackAfterItsTimeToBeReusedFirst) {
    // The holder is moved off the origin so that a position taken relative to the pool would show:
    // (1, 2, 3) under it would come out as (6, 2, 3).
    holder.transform().SetPosition({5, 0, 0});
    EffectPoolTimedObject* a = pool.Handle({1, 2, 3});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), nullptr)
        << "made at the top of the scene, not under the pool";
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->parent.get(), &pool);
    EffectPoolTimedObject* b = pool.Handle({0, 0, 0}, {0, 90, 0});
    ASSERT_NE(b, nullptr);
    // A quarter turn about y takes forward from +z to +x, which is Vector3::right.
    EXPECT_NEAR(Vector3::Angle(b->transform().forward(), Vector3::right), 0, 0.01f);
    EXPECT_EQ(pool.ActiveCount(), 2);

    rt.StepSeconds(0.4);
    EXPECT_TRUE(a->gameObject().activeSelf()) << "still within its half second";
    // Animated again before its time is up, it counts its time from now.
    a->Animate();
    // Both effects were shown 0.6 seconds ago. That is past b's half second, but a was restarted
    // at 0.4 and has used only 0.2 of its own.
    rt.StepSeconds(0.2);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "b's time is up: back in the pool, hidden";
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(pool.ActiveCount(), 1);
    // Now 0.6 seconds have gone by since a was restarted.
    rt.StepSeconds(0.4);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(pool.ActiveCount(), 0);

    // b came back before a did: it is handed out first, then a, then a new one.
    EXPECT_EQ(pool.Handle(Vector3::zero), b);
    EXPECT_EQ(pool.Handle(Vector3::zero), a);
    EffectPoolTimedObject* c = pool.Handle(Vector3::zero);
    EXPECT_TRUE(c && c != a && c != b);
}

TEST_F(EffectPoolTest, ThePoolsTimeOverridesTheEffectsOwnAndAFinishedEffectMayStayVisible) {
    pool.overrideTime = true;
    pool.time = 1.5f;
    pool.hideEffectWhenDone = false;
    EffectPoolTimedObject* e = pool.Handle(Vector3::zero);
    ASSERT_NE(e, nullptr);
    // Handing out writes the pool's time into the effect, so its own half second is gone.
    EXPECT_FLOAT_EQ(e->time, 1.5f);
    // One second is past the effect's own 0.5 but short of the pool's 1.5; the next step brings it
    // to 1.6.
    rt.StepSeconds(1.0);
    EXPECT_EQ(pool.ActiveCount(), 1);
    rt.StepSeconds(0.6);
    EXPECT_EQ(pool.ActiveCount(), 0) << "returned";
    EXPECT_TRUE(e->gameObject().activeSelf()) << "left on screen until it is reused";
}

TEST_F(EffectPoolTest, AnEffectWhosePoolIsGoneHidesItselfWhenItsTimeIsUp) {
    EffectPoolTimedObject* e = pool.Handle(Vector3::zero);
    ASSERT_NE(e, nullptr);
    // The effect outlives the holder because it was made at the top of the scene, not as a child
    // of the pool.
    engine::Object::DestroyImmediate(holder);
    rt.StepSeconds(0.6);
    EXPECT_FALSE(e->gameObject().activeSelf());
}

TEST(EffectPoolArrayTest, IndicesCountFromTheOffsetAndOutOfRangeOnesUseTheEndPools) {
    engine::Runtime rt;
    rt.RegisterPrefab("Spark",
                      [](engine::GameObject& root) { root.AddComponent<EffectPoolTimedObject>(); });
    auto& row = engine::GameObject::Create("row").AddComponent<EffectPoolArray>();
    std::vector<EffectPool*> pools;
    for (int k = 0; k < 3; ++k) {
        auto& p = engine::GameObject::Create("pool").AddComponent<EffectPool>();
        p.prefab = engine::Prefab("Spark");
        p.OnInitialize();
        pools.push_back(&p);
        row.array.emplace_back(&p);
    }
    // The pool is index minus offset, held within 0 to 2: 3 - 1 gives 2, and -7 - 1 = -8 gives 0.
    // In the last case 2147483647 + 5 does not fit a 32-bit int, yet the last pool must still be
    // chosen.
    const struct {
        int index, offset, pool;
    } cases[] = {{1, 1, 0},  {2, 1, 1}, {3, 1, 2}, {0, 1, 0},
                 {-7, 1, 0}, {4, 1, 2}, {0, 0, 0}, {2147483647, -5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "index " << c.index << " offset " << c.offset);
        // No time is stepped between the cases, so effects of earlier ones are still active.
        // Comparing with the counts taken before the call singles out the pool that this call
        // used.
        std::vector<int> before;
        for (EffectPool* p : pools)
            before.push_back(p->ActiveCount());
        row.offset = c.offset;
        row.Handle({c.index, {1, 0, 0}});
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pools[k]->ActiveCount() - before[k], k == c.pool ? 1 : 0) << "pool " << k;
    }
    row.array.clear();
    row.Handle({1, {}});  // an empty row shows nothing and does not fail
}

}  // namespace
