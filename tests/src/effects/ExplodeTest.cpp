/*
 * Tests that an explosion frees a wreck's pieces, blows them outwards and shows its hidden dust.
 * BuildWreck is the prefab builder behind each test: it hangs four kinematic chunks and an
 * inactive dust object under the root and enters them in the Explode component's lists. The tests
 * instantiate the prefab, step the runtime once so that Start runs, and set the explosion off by a
 * call or through autoStart. Velocities are read only after a further step, because the physics
 * has to run first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "src/effects/Explode.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;
using quill::test::EffectsScene;

namespace {

// A shattered enemy as content would build one: four kinematic chunks round its centre, a
// hidden cloud of dust, and the explosion; the wreck cleans itself up after two seconds.
void BuildWreck(GameObject& go) {
    auto& explode = go.AddComponent<Explode>();
    explode.explosionForce = 300.0f;
    explode.explosionRadius = 3.0f;
    const Vector3 offsets[] = {{0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}};
    for (const Vector3& offset : offsets) {
        GameObject& chunk = GameObject::Create("Chunk", &go.transform());
        chunk.transform().SetLocalPosition(offset);
        chunk.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        Rigidbody& body = chunk.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        // The list keeps the order of the offsets, so rigidBodies[0] is the chunk at local x 0.5;
        // the first test counts on that when it measures from (4.5, 1, 0).
        explode.rigidBodies.emplace_back(&body);
    }
    GameObject& dust = GameObject::Create("Dust", &go.transform());
    dust.SetActive(false);
    explode.particles.emplace_back(&dust);
}

using ExplodeTest = EffectsScene;

TEST_F(ExplodeTest, ThePiecesFlyApartFromWhereItStoodAndAreCleanedUpWithIt) {
    rt.RegisterPrefab("Wreck", BuildWreck);
    GameObject* wreck =
        Object::Instantiate(Prefab("Wreck"), Vector3(4, 1, 0), Quaternion::identity);
    ASSERT_NE(wreck, nullptr);
    auto& explode = *wreck->GetComponent<Explode>();
    rt.Step();  // Start: the origin is taken
    for (const auto& body : explode.rigidBodies)
        EXPECT_EQ(body->velocity(), Vector3::zero);

    explode.Explosion();
    EXPECT_TRUE(explode.particles[0]->activeSelf());
    rt.Step();
    for (const auto& body : explode.rigidBodies) {
        SCOPED_TRACE(::testing::PrintToString(body->transform().localPosition()));
        EXPECT_FALSE(body->isKinematic());
        Vector3 out = body->transform().localPosition();
        out.y = 0;  // it falls meanwhile
        const Vector3 flat{body->velocity().x, 0, body->velocity().z};
        // Away from the centre, at about 300 * (1 - 0.5/3) * 0.02 s = 5 units a second.
        EXPECT_GT(Vector3::Dot(flat.normalized(), out.normalized()), 0.99f);
        EXPECT_NEAR(flat.magnitude(), 5.0f, 0.5f);
    }
    rt.Step();
    // The wreck stands at x 4, so this chunk began at 4.5. At about 5 units a second it covers
    // some 1.25 units in each quarter-second frame, so two frames carry it well past 1.
    EXPECT_GT(Vector3::Distance(explode.rigidBodies[0]->position(), {4.5f, 1, 0}), 1.0f);

    Object::Destroy(wreck, 2.0f);
    // The delay of 2 seconds ends inside these 2.5, with two frames to spare. The chunks are
    // children of the wreck, so they must go with it.
    rt.StepSeconds(2.5);
    EXPECT_TRUE(FindObjectsOfType<Rigidbody>().empty());
    EXPECT_TRUE(FindObjectsOfType<Explode>().empty());
}

TEST_F(ExplodeTest, AutoStartExplodesAtStartUp) {
    rt.RegisterPrefab("Crate", [](GameObject& go) {
        BuildWreck(go);
        go.GetComponent<Explode>()->autoStart = true;
    });
    GameObject* crate = Object::Instantiate(Prefab("Crate"));
    auto& explode = *crate->GetComponent<Explode>();
    EXPECT_TRUE(explode.rigidBodies[0]->isKinematic());
    rt.Step();
    EXPECT_FALSE(explode.rigidBodies[0]->isKinematic());
    EXPECT_TRUE(explode.particles[0]->activeSelf());
}

TEST_F(ExplodeTest, AMovedExplosionBlowsFromItsNewPlaceOnlyOnceItTakesIt) {
    rt.RegisterPrefab("Wreck", BuildWreck);
    GameObject* wreck =
        Object::Instantiate(Prefab("Wreck"), Vector3(4, 1, 0), Quaternion::identity);
    auto& explode = *wreck->GetComponent<Explode>();
    rt.Step();
    // Moved away, as a pool hands the same wreck out again elsewhere.
    wreck->transform().SetPosition({-3, 1, 2});
    rt.Step();  // the physics sees the pieces' new places
    EXPECT_EQ(explode.origin(), Vector3(4, 1, 0));
    explode.TakeOrigin();
    EXPECT_EQ(explode.origin(), Vector3(-3, 1, 2));
    explode.Explosion();
    rt.Step();
    for (const auto& body : explode.rigidBodies) {
        Vector3 out = body->transform().localPosition();
        out.y = 0;
        const Vector3 flat{body->velocity().x, 0, body->velocity().z};
        // The old origin lies about 7.28 units from the new place, well outside the radius of 3,
        // so a blast from there could not drive all four pieces outwards like this.
        EXPECT_GT(Vector3::Dot(flat.normalized(), out.normalized()), 0.99f);
    }
}

}  // namespace
