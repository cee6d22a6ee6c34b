/*
 * Checks the 2D trigger events: which shapes count as touching, when an exit is sent and what
 * holds a contact back. The fixture builds circles and boxes that each carry a log, so a contact
 * between two live objects writes one line for each side into the shared journal. Tests clear the
 * journal between phases, so that an expectation sees the events of one phase alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using namespace quill::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct Trigger2DTest : ::testing::Test {
    // Declared before the runtime and so destroyed after it; logs called during teardown still
    // have a vector to write to.
    Journal journal;
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};

    GameObject& Circle(const char* name, const Vector3& at, float radius, bool trigger) {
        GameObject& go = Placed(name, at);
        auto& c = go.AddComponent<CircleCollider2D>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        go.AddComponent<ContactLog>(journal);
        return go;
    }
    GameObject& Box(const char* name, const Vector3& at, const Vector2& size, bool trigger,
                    float turn = 0) {
        GameObject& go = Placed(name, at);
        go.transform().SetRotation(Quaternion::Euler(0, 0, turn));
        auto& b = go.AddComponent<BoxCollider2D>();
        b.SetSize(size);
        b.SetIsTrigger(trigger);
        go.AddComponent<ContactLog>(journal);
        return go;
    }
};

TEST_F(Trigger2DTest, ShapesTouchByTheirOverlap) {
    // A circle has its radius in size.x; z is the object's depth, which the plane ignores.
    struct Shape {
        bool circle;
        Vector3 at;
        Vector2 size;
        bool trigger;
        float turn = 0;
    };
    struct Case {
        const char* what;
        Shape a, b;
        bool touch;
    };
    // Two circles of radius 1 touch below a distance of 2. The corner at (1, 1) is about 0.71 from
    // the circle's centre, beyond its radius of 0.6, though their bounding boxes overlap. Turned
    // by 45 degrees, the box of side 2 reaches x 1.41, past the other box's side at 1.3; unturned
    // it stops at 1.
    const Case cases[] = {
        {"circles apart", {true, {0, 0}, {1, 0}, true}, {true, {2.1f, 0}, {1, 0}, false}, false},
        {"circles overlapping",
         {true, {0, 0}, {1, 0}, true},
         {true, {1.9f, 0}, {1, 0}, false},
         true},
        {"circle off a box corner",
         {false, {0, 0}, {2, 2}, true},
         {true, {1.5f, 1.5f}, {0.6f, 0}, false},
         false},
        {"circle over a box edge",
         {false, {0, 0}, {2, 2}, true},
         {true, {1.5f, 0}, {0.6f, 0}, false},
         true},
        {"turned box reaching a box",
         {false, {0, 0}, {2, 2}, true, 45},
         {false, {1.8f, 0}, {1, 1}, false},
         true},
        {"the same boxes unturned",
         {false, {0, 0}, {2, 2}, true},
         {false, {1.8f, 0}, {1, 1}, false},
         false},
        {"no trigger on either side",
         {true, {0, 0}, {1, 0}, false},
         {true, {0.5f, 0}, {1, 0}, false},
         false},
        {"apart in depth only",
         {true, {0, 0}, {1, 0}, true},
         {true, {0.5f, 0, 30}, {1, 0}, false},
         true},
    };
    // The return type is spelled out because a lambda would otherwise deduce a value and copy the
    // object.
    auto make = [this](const char* name, const Shape& s) -> GameObject& {
        if (s.circle) return Circle(name, s.at, s.size.x, s.trigger);
        return Box(name, s.at, s.size, s.trigger, s.turn);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* a = &make("a", c.a);
        GameObject* b = &make("b", c.b);
        rt.Step();
        if (c.touch) {
            EXPECT_THAT(journal, ElementsAre("a>Enter2D:b", "b>Enter2D:a"));
        } else {
            EXPECT_THAT(journal, IsEmpty());
        }
        // Both must go at once, so that the next row starts with an empty scene; the journal is
        // cleared last because this sends an exit for a touching pair.
        Object::DestroyImmediate(a);
        Object::DestroyImmediate(b);
        journal.clear();
    }
}

TEST_F(Trigger2DTest, ExitWhenApartDisabledOrDestroyed) {
    GameObject& zone = Box("zone", {0, 0}, {2, 2}, true);
    GameObject& coin = Circle("coin", {0, 0}, 0.5f, false);
    rt.Step();
    journal.clear();
    coin.transform().SetPosition({5, 0, 0});
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Exit2D:coin", "coin>Exit2D:zone"));

    coin.transform().SetPosition({0, 0, 0});
    rt.Step();
    journal.clear();
    coin.GetComponent<Collider2D>()->SetEnabled(false);
    // No step in between: disabling sends both exits during the call.
    EXPECT_THAT(journal, ElementsAre("zone>Exit2D:coin", "coin>Exit2D:zone"));

    coin.GetComponent<Collider2D>()->SetEnabled(true);
    rt.Step();
    journal.clear();
    Object::DestroyImmediate(zone);
    // A destroyed object is not told of its own leaving; the other side is.
    EXPECT_THAT(journal, ElementsAre("coin>Exit2D:zone"));
    journal.clear();
    rt.Steps(3);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Trigger2DTest, LayerMatrixAndAutoSimulationApply) {
    GameObject& zone = Box("zone", {0, 0}, {2, 2}, true);
    zone.SetLayer(Layer("UI"));
    // Starts outside the zone, so the pair is already ignored when the two first overlap.
    GameObject& coin = Circle("coin", {5, 0}, 0.5f, false);
    coin.SetLayer(Layer("Coin"));
    Physics::IgnoreLayerCollision(Layer("UI"), Layer("Coin"));
    coin.transform().SetPosition({0, 0, 0});
    rt.Step();
    EXPECT_THAT(journal, IsEmpty());

    Physics::IgnoreLayerCollision(Layer("UI"), Layer("Coin"), false);
    // The pair is now allowed, yet its enter waits until a step is simulated: the switch holds
    // back 2D contacts as well.
    Physics::SetAutoSimulation(false);
    rt.Step();
    EXPECT_THAT(journal, IsEmpty());
    Physics::SetAutoSimulation(true);
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Enter2D:coin", "coin>Enter2D:zone"));
}

}  // namespace
