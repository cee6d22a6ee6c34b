/*
 * Runs the same trigger zone tests against the 3D and the 2D physics world. Space3D and Space2D
 * hide the differences in shapes and handler names, and the typed fixture builds one zone whose
 * enter and exit events go into a journal. Tests move balls, step the runtime and compare the
 * journal with the zone's target list. The two can differ: a destroyed collider may stay listed
 * without an exit being announced.
 */
#include "src/game/TriggerZone.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "src/game/TriggerZone2D.h"

namespace Quillmere {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same scenes in both physics worlds: a zone of 2 x 2 (x 2) at the origin and balls of
// radius 0.5 that the tests place.
struct Space3D {
    using Zone = TriggerZone;
    using Shape = engine::Collider;
    static Shape& AddZoneShape(GameObject& go, const Vector3& center) {
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetCenter(center);
        box.SetIsTrigger(true);
        return box;
    }
    static Shape& AddBall(GameObject& go) {
        // Kinematic, so that gravity does not move the ball from where a test puts it.
        go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& sphere = go.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.5f);
        return sphere;
    }
    // Calls the zone's handler directly, as if the physics world had reported a contact.
    static void Enter(Zone& zone, Shape& shape) { zone.OnTriggerEnter(shape); }
};

struct Space2D {
    using Zone = TriggerZone2D;
    using Shape = engine::Collider2D;
    static Shape& AddZoneShape(GameObject& go, const Vector3& center) {
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.SetSize({2, 2});
        box.SetOffset({center.x, center.y});
        box.SetIsTrigger(true);
        return box;
    }
    static Shape& AddBall(GameObject& go) {
        auto& circle = go.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(0.5f);
        return circle;
    }
    static void Enter(Zone& zone, Shape& shape) { zone.OnTriggerEnter2D(shape); }
};

// The origin, used both as the centre of the zone's shape and as the place to put a ball inside
// it.
const Vector3 kInside{0, 0, 0};

template <typename Space>
class TriggerZoneTest : public ::testing::Test {
protected:
    using Zone = typename Space::Zone;
    using Shape = typename Space::Shape;

    // The zone and its object come from member initialisers and already exist here.
    TriggerZoneTest() {
        Space::AddZoneShape(zoneObject, kInside);
        zone.onEnter.AddListener([this](Shape& c) { journal.push_back("enter " + Name(c)); });
        zone.onExit.AddListener([this](Shape& c) { journal.push_back("exit " + Name(c)); });
    }

    static std::string Name(const Shape& c) { return c.gameObject().name(); }

    // Balls start far apart from the zone and from each other.
    Shape& Ball(const std::string& name) {
        GameObject& go = GameObject::Create(name);
        // The counter spaces the balls out: the first starts at x = 10, the second at x = 20.
        go.transform().SetPosition({10.0f * static_cast<float>(++balls_), 0, 0});
        return Space::AddBall(go);
    }
    // The step after the move is one physics step, so the resulting enter or exit has been
    // announced when this returns.
    void Place(Shape& ball, const Vector3& at) {
        ball.transform().SetPosition(at);
        rt.Step();
    }
    // Uses the negative side, away from the places where balls start.
    void Remove(Shape& ball) { Place(ball, {-10, 0, 0}); }

    // Reads the targets directly and not through isEmpty, which would drop the destroyed entries
    // this is meant to show.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const auto& c : zone.targets)
            names.push_back(c ? Name(*c) : "(destroyed)");
        return names;
    }

    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    // One physics step a frame.
    engine::Runtime rt{engine::RuntimeOptions{engine::ClockMode::Simulated, 0.02}};
    // Must stay below rt, because members are initialised in declaration order and the objects
    // need a running runtime.
    GameObject& zoneObject = GameObject::Create("zone");
    Zone& zone = zoneObject.AddComponent<Zone>();

private:
    int balls_ = 0;
};

using Spaces = ::testing::Types<Space3D, Space2D>;
// Instantiates every test of the suite once for each space.
TYPED_TEST_SUITE(TriggerZoneTest, Spaces);

TYPED_TEST(TriggerZoneTest, ListsTheCollidersInsideInTheOrderTheyEntered) {
    auto& a = this->Ball("a");
    auto& b = this->Ball("b");
    this->rt.Step();
    EXPECT_TRUE(this->zone.isEmpty());

    this->Place(b, kInside);
    // With its radius of 0.5 the ball spans x from 0 to 1, inside the zone's -1 to 1.
    this->Place(a, {0.5f, 0, 0});
    // Further steps with both balls at rest inside must not list or announce them again.
    this->rt.Steps(3);
    EXPECT_THAT(this->Listed(), ElementsAre("b", "a"));
    EXPECT_THAT(this->journal, ElementsAre("enter b", "enter a"));

    this->Remove(b);
    EXPECT_THAT(this->Listed(), ElementsAre("a"));
    EXPECT_FALSE(this->zone.isEmpty());
    this->Remove(a);
    EXPECT_TRUE(this->zone.isEmpty());
    EXPECT_THAT(this->journal, ElementsAre("enter b", "enter a", "exit b", "exit a"));
}

TYPED_TEST(TriggerZoneTest, AListedColliderEntersOnceAndAnUnlistedOneStillExits) {
    auto& ball = this->Ball("ball");
    this->Place(ball, kInside);
    // A second enter for a collider already listed neither lists nor announces it twice.
    TypeParam::Enter(this->zone, ball);
    EXPECT_THAT(this->Listed(), ElementsAre("ball"));
    EXPECT_THAT(this->journal, ElementsAre("enter ball"));

    // A zone added while the ball is inside never hears it enter, only leave.
    auto& late = this->zoneObject.template AddComponent<typename TestFixture::Zone>();
    late.onExit.AddListener(
        [this](auto& c) { this->journal.push_back("late exit " + this->Name(c)); });
    this->Remove(ball);
    EXPECT_THAT(this->Listed(), IsEmpty());
    // An exit for a collider that was never listed is announced all the same and leaves the list
    // empty.
    EXPECT_TRUE(late.targets.empty());
    EXPECT_THAT(this->journal, ElementsAre("enter ball", "exit ball", "late exit ball"));
}

TYPED_TEST(TriggerZoneTest, AColliderThatLeavesTheWorldInsideIsAnnouncedAndUnlisted) {
    using Shape = typename TestFixture::Shape;
    // The text in what also names the ball, so the expected journal entry is built from it.
    // deferred marks the one way out that takes effect only with the next step.
    struct Case {
        const char* what;
        void (*leave)(Shape&);
        bool deferred;
    };
    const Case cases[] = {
        {"collider disabled", [](Shape& s) { s.SetEnabled(false); }, false},
        {"object deactivated", [](Shape& s) { s.gameObject().SetActive(false); }, false},
        {"collider destroyed at once", [](Shape& s) { Object::DestroyImmediate(s); }, false},
        {"object destroyed at once", [](Shape& s) { Object::DestroyImmediate(s.gameObject()); },
         false},
        {"object destroyed", [](Shape& s) { Object::Destroy(s.gameObject()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& ball = this->Ball(c.what);
        // Tells after the exit whether the object itself survived, as it does when only its
        // collider was disabled or destroyed or the object was deactivated.
        const engine::Ref<GameObject> alive(ball.gameObject());
        this->Place(ball, kInside);
        // Drops the enter entry, so that only what leaving causes is compared.
        this->journal.clear();
        c.leave(ball);
        if (c.deferred) this->rt.Step();
        EXPECT_THAT(this->journal, ElementsAre(std::string("exit ") + c.what));
        EXPECT_TRUE(this->zone.targets.empty());
        if (alive) Object::DestroyImmediate(*alive);
    }

    auto& ball = this->Ball("ball");
    this->Place(ball, kInside);
    // Switching off and on within one frame must still be heard as an exit and a new enter, not as
    // an uninterrupted stay.
    ball.SetEnabled(false);
    ball.SetEnabled(true);
    this->rt.Step();
    EXPECT_THAT(this->Listed(), ElementsAre("ball"));
    // The first entry is left over from the last case of the loop, whose journal was not cleared.
    EXPECT_THAT(this->journal,
                ElementsAre("exit object destroyed", "enter ball", "exit ball", "enter ball"));
}

TYPED_TEST(TriggerZoneTest, ADestroyedColliderNoExitReachedStaysListedUntilIsEmptyIsRead) {
    auto& inside = this->Ball("inside");
    auto& ghost = this->Ball("ghost");
    this->Place(inside, kInside);
    // Told of a contact the physics world never had, the zone gets no exit when it dies.
    TypeParam::Enter(this->zone, ghost);
    Object::DestroyImmediate(ghost.gameObject());
    // The dead collider remains as an empty reference in its old place in the list.
    EXPECT_THAT(this->Listed(), ElementsAre("inside", "(destroyed)"));

    // Reading isEmpty prunes the dead entry as a side effect, and the answer is false because the
    // other ball is still inside.
    EXPECT_FALSE(this->zone.isEmpty());
    EXPECT_THAT(this->Listed(), ElementsAre("inside"));
    // Pruning is silent: no exit is announced for the ghost.
    EXPECT_THAT(this->journal, ElementsAre("enter inside", "enter ghost"));
}

}  // namespace
}  // namespace Quillmere
