/*
 * Tests the random flight of an object to goals drawn from set ranges, and the manager that hands
 * out such objects in turn. The scene's runtime is stepped by hand, a quarter of a second a frame,
 * and the step counts rest on that length. A flight draws its goals from the shared Random state
 * when it starts, so the ranges must be set before then, and a test that compares flights has to
 * seed that state first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Random.h"
#include "src/effects/AnimateRandomly.h"
#include "src/effects/TimedObjectsManager.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;
using quill::test::EffectsScene;

namespace {

using RandomMotionTest = EffectsScene;

// Adds the component with narrow ranges, so that a goal can be checked against bounds although it
// is random. The Z range is empty, so that axis must not move at all. The caller sets speed and
// start options on the returned reference before the flight begins.
AnimateRandomly& Spark(GameObject& go) {
    auto& a = go.AddComponent<AnimateRandomly>();
    a.distanceX = {1, 2};
    a.distanceY = {-3, -1};
    a.distanceZ = {0, 0};
    a.rotation = {10, 20};
    a.scaling = {0.5f, 1.5f};
    a.doRotations = true;
    a.doScaling = true;
    return a;
}

TEST_F(RandomMotionTest, EveryGoalIsDrawnFromItsRangeAndReachedAfterOneOverSpeedSeconds) {
    for (int seed : {1, 2, 3, 42, 1000}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        GameObject& go = Make("Spark", {5, 5, 5});
        go.transform().SetLocalEulerAngles({0, 90, 0});
        AnimateRandomly& a = Spark(go);
        a.speed = 2;  // half a second
        a.Animate();
        // Two frames are exactly the half second, and the flight still counts as running then; the
        // end is looked for only after four.
        rt.Steps(2);
        EXPECT_TRUE(a.IsAnimating());
        rt.Steps(2);
        EXPECT_FALSE(a.IsAnimating());

        const Vector3 p = go.transform().position();
        // The bounds are the start plus the range: x from 5 + 1 to 5 + 2, y from 5 - 3 to 5 - 1.
        EXPECT_GE(p.x, 6);
        EXPECT_LE(p.x, 7);
        EXPECT_GE(p.y, 2);
        EXPECT_LE(p.y, 4);
        EXPECT_FLOAT_EQ(p.z, 5);
        const Vector3 e = go.transform().localEulerAngles();
        EXPECT_GE(e.x, 10 - 1e-3f);
        EXPECT_LE(e.x, 20 + 1e-3f);
        // The turn is added to the 90 degrees the object started with, not set in their place.
        EXPECT_GE(e.y, 100 - 1e-3f);
        EXPECT_LE(e.y, 110 + 1e-3f);
        const Vector3 s = go.transform().localScale();
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 1.5f);
        EXPECT_FLOAT_EQ(s.x, s.z);  // one draw for all three axes
        Object::DestroyImmediate(go);
    }
}

TEST_F(RandomMotionTest, TheSameSeedGivesTheSameFlightAndSwitchedOffPartsStayPut) {
    // Runs one whole flight on a fresh object and returns where it ended. Seeding comes first, so
    // that two calls with the same seed draw the same numbers, and the object is destroyed so that
    // no flight leaves anything behind for the next.
    const auto fly = [&](int seed, bool positions) {
        Random::InitState(seed);
        GameObject& go = Make("Chip", {0, 1, 0});
        AnimateRandomly& a = Spark(go);
        a.doPositions = positions;
        a.doRotations = false;
        a.Animate();
        rt.Steps(6);
        const Vector3 at = go.transform().position();
        EXPECT_EQ(go.transform().localEulerAngles(), Vector3::zero);
        Object::DestroyImmediate(go);
        return at;
    };
    EXPECT_EQ(fly(9, true), fly(9, true));
    EXPECT_NE(fly(9, true), fly(10, true));
    EXPECT_EQ(fly(9, false), Vector3(0, 1, 0));
}

TEST_F(RandomMotionTest, AutoStartAndHideWhenDone) {
    rt.RegisterPrefab("Ember", [](GameObject& go) {
        AnimateRandomly& a = Spark(go);
        // Set while the prefab is being built, so the flag is in place when the instance wakes and
        // the flight is already running once Instantiate returns.
        a.autoStart = true;
        a.hideWhenDone = true;
        a.useLocalPosition = true;
    });
    GameObject& holder = Make("Holder", {10, 0, 0});
    GameObject* ember = Object::Instantiate(Prefab("Ember"), &holder.transform());
    ASSERT_NE(ember, nullptr);
    AnimateRandomly& a = *ember->GetComponent<AnimateRandomly>();
    EXPECT_TRUE(a.IsAnimating());
    rt.Steps(3);
    EXPECT_GT(ember->transform().localPosition().x, 0.0f);
    EXPECT_GT(ember->transform().position().x, 10.0f);  // local, under the holder
    rt.Steps(3);
    EXPECT_FALSE(ember->activeSelf());

    // Switching the component off hides the object too; Animate brings both back.
    ember->SetActive(true);
    a.SetEnabled(false);
    EXPECT_FALSE(ember->activeSelf());
    a.Animate();
    EXPECT_TRUE(ember->activeSelf());
    EXPECT_TRUE(a.enabled());
    EXPECT_TRUE(a.IsAnimating());
}

TEST_F(RandomMotionTest, TheManagerHandsOutItsObjectsInTurnFromItsSpawnPointAndHidesThemWhenDone) {
    GameObject& spawn = Make("Spawn", {0, 2, 0});
    auto& manager = Make("Sparks").AddComponent<TimedObjectsManager>();
    std::vector<GameObject*> sparks;
    for (int i = 0; i < 3; ++i) {
        GameObject& go = Make("Spark", {9, 9, 9});
        Spark(go).speed = 4;  // done in a quarter of a second
        manager.animatedObjects.emplace_back(go.GetComponent<AnimateRandomly>());
        sparks.push_back(&go);
    }
    manager.spawnPos = &spawn.transform();
    // The manager was added while its list was still empty, so it has to be enabled once more to
    // see the three sparks.
    manager.SetEnabled(false);
    manager.SetEnabled(true);  // enabling hides them all and starts the turn over
    for (GameObject* go : sparks)
        EXPECT_FALSE(go->activeSelf());

    // The turn moves on before an object is taken, so the first one out is index 1; after 2 it
    // wraps round to 0.
    const int expectedOrder[] = {1, 2, 0, 1};
    for (int expected : expectedOrder) {
        SCOPED_TRACE(expected);
        manager.NewTimedObject();
        EXPECT_EQ(manager.LastActive(), expected);
        GameObject& go = *sparks[static_cast<std::size_t>(expected)];
        EXPECT_TRUE(go.activeSelf());
        rt.Step();
        // On its way from the spawn point: x by 1 to 2, y down by 1 to 3.
        EXPECT_GE(go.transform().position().x, 0.0f);
        // The spark was made at x = 9, so this bound holds only if the manager moved it to the
        // spawn point before starting it.
        EXPECT_LE(go.transform().position().x, 2.0f);
        rt.Steps(2);
        EXPECT_FALSE(go.activeSelf());
    }
}

}  // namespace
