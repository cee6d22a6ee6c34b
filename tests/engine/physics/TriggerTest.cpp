/*
 * Moves kinematic bodies in and out of trigger colliders and checks which enter and exit messages
 * arrive, at which side, in what order and at what place. Listener components append what they
 * hear to a journal, ContactLog in the form "listener>Event:other". A test stage changes the
 * scene, steps the runtime, compares the journal and clears it, so that the next stage sees only
 * its own messages. TriggerScene supplies the common zone and ball, while the shape and order
 * tests build their own objects in a local runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using namespace quill::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// A trigger zone at the origin and a kinematic ball that a test moves in and out of it.
struct TriggerScene {
    Journal journal;  // outlives the runtime, whose teardown still reports
    // Has to exist before the objects below are made, and as a later member than the journal it is
    // destroyed before it.
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
    GameObject& zone = Placed("zone", {0, 0, 0}, Layer("Enemy"));
    // The size is the full edge length, so the faces lie at -1 and 1. With the ball's radius of
    // 0.5, the two touch along x while the ball's centre is within 1.5 of the origin.
    BoxCollider& zoneBox = AddBox(zone, {2, 2, 2}, true);
    GameObject& ball = Placed("ball", {5, 0, 0}, Layer("Player"));
    Rigidbody& ballBody = AddBody(ball, true);
    SphereCollider& ballShape = AddSphere(ball, 0.5f);

    TriggerScene() {
        zone.AddComponent<ContactLog>(journal);
        ball.AddComponent<ContactLog>(journal);
    }
    // One move is one step, so the journal can be read as soon as this returns.
    void MoveBall(const Vector3& to) {
        ballBody.MovePosition(to);
        rt.Step();
    }
};

// Googletest builds a new fixture for each test, so a test starts with an empty journal and the
// ball outside at x = 5.
struct TriggerTest : ::testing::Test, TriggerScene {};

TEST_F(TriggerTest, EnterAndExitComeOnceEachToBothSides) {
    rt.Steps(3);
    EXPECT_THAT(journal, IsEmpty());
    // At x = 0.5 the ball spans 0 to 1 and is within the zone. The later move to the centre
    // changes its place but not the contact, so it must stay silent.
    MoveBall({0.5f, 0, 0});
    EXPECT_THAT(journal, ElementsAre("zone>Enter:ball", "ball>Enter:zone"));
    journal.clear();
    MoveBall({0, 0, 0});
    rt.Steps(5);
    EXPECT_THAT(journal, IsEmpty());
    MoveBall({5, 0, 0});
    EXPECT_THAT(journal, ElementsAre("zone>Exit:ball", "ball>Exit:zone"));
    journal.clear();
    rt.Steps(3);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TriggerTest, ShapesMustTouchNotJustComeNear) {
    // Off the zone's corner: the boxes around the shapes overlap, the shapes do not.
    MoveBall({1.4f, 1.4f, 0});
    // Five millimetres beside a face: near enough for a contact point, not touching.
    GameObject& post = Placed("post", {1.505f, 0, 0});
    AddBody(post, true);
    auto& capsule = post.AddComponent<CapsuleCollider>();
    // The near side of the capsule is at 1.505 - 0.5 = 1.005, just outside the zone's face at 1.
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    rt.Steps(2);
    EXPECT_THAT(journal, IsEmpty());
}

// Runs each way of leaving on a scene of its own with the ball already inside. A side that is only
// disabled or deactivated still hears its exit, and so does an object that loses just its
// collider. A destroyed object does not.
TEST(TriggerLeaving, LeavingTheWorldSendsTheExitAtOnceAndNothingAfter) {
    struct Case {
        const char* what;
        void (*leave)(TriggerScene&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"ball's collider disabled",
         [](TriggerScene& s) { s.ballShape.SetEnabled(false); },
         {"zone>Exit:ball", "ball>Exit:zone"}},
        {"zone's collider disabled",
         [](TriggerScene& s) { s.zoneBox.SetEnabled(false); },
         {"zone>Exit:ball", "ball>Exit:zone"}},
        {"ball deactivated",
         [](TriggerScene& s) { s.ball.SetActive(false); },
         {"zone>Exit:ball", "ball>Exit:zone"}},
        {"ball's collider destroyed",
         [](TriggerScene& s) { Object::Destroy(s.ballShape); },
         {"zone>Exit:ball", "ball>Exit:zone"}},
        // The dying side hears nothing more.
        {"ball destroyed", [](TriggerScene& s) { Object::Destroy(s.ball); }, {"zone>Exit:ball"}},
        {"zone destroyed at once",
         [](TriggerScene& s) { Object::DestroyImmediate(s.zone); },
         {"ball>Exit:zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew in the loop, because the leave functions disable or destroy parts of the
        // scene that the next case needs whole.
        TriggerScene s;
        s.MoveBall({0, 0, 0});
        s.journal.clear();
        c.leave(s);
        if (s.journal.empty()) s.rt.Step();  // a deferred destroy lands at the end of the frame
        EXPECT_EQ(s.journal, c.expected);
        s.journal.clear();
        // Further steps must not find the ended pair again and send a second exit.
        s.rt.Steps(3);
        EXPECT_THAT(s.journal, IsEmpty());
    }
}

// Disabling has already sent the exits, which the clear drops. Enabling starts a new pair, so the
// enters come again although the ball has not moved.
TEST_F(TriggerTest, ColliderEnabledAgainInsideEntersAgain) {
    MoveBall({0, 0, 0});
    ballShape.SetEnabled(false);
    journal.clear();
    ballShape.SetEnabled(true);
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Enter:ball", "ball>Enter:zone"));
}

TEST_F(TriggerTest, PairsFollowTheLayerMatrix) {
    Physics::IgnoreLayerCollision(Layer("Enemy"), Layer("Player"));
    MoveBall({0, 0, 0});
    EXPECT_THAT(journal, IsEmpty());

    // Passing false lifts the ignore. The ball is already inside, so the next step must pair the
    // two without any movement.
    Physics::IgnoreLayerCollision(Layer("Enemy"), Layer("Player"), false);
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Enter:ball", "ball>Enter:zone"));
    journal.clear();

    // Ignored while inside: the pair ends at the next step.
    Physics::IgnoreLayerCollision(Layer("Player"), Layer("Enemy"));
    // The pair was set as Player, Enemy and is read as Enemy, Player: the matrix has to be
    // symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("Enemy"), Layer("Player")));
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Exit:ball", "ball>Exit:zone"));
    journal.clear();

    // A layer changed on the object counts from the next step.
    ball.SetLayer(Layer("Coin"));
    // Only the pair of Enemy and Player is ignored, so as a Coin the ball meets the zone afresh.
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Enter:ball", "ball>Enter:zone"));
}

// On its first enter: adds a component to its own object and destroys the other side.
class Reactor : public Component {
public:
    Reactor(Journal& journal, bool immediate) : journal_(journal), immediate_(immediate) {}
    void OnTriggerEnter(Collider& other) override {
        if (done_) return;
        // Set before the scene is changed, so an enter that arrives during or after the change
        // does nothing more.
        done_ = true;
        // Grows the component list of the very object whose callback is running, which the
        // dispatch has to survive.
        gameObject().AddComponent<ContactLog>(journal_);
        if (immediate_) {
            Object::DestroyImmediate(other.gameObject());
        } else {
            Object::Destroy(other.gameObject());
        }
    }

private:
    // Held by reference, so the journal must outlive this component.
    Journal& journal_;
    bool immediate_;
    bool done_ = false;
};

// The zone's own ContactLog hears the enter, then Reactor adds a second one, which is too late for
// it. The ball is still there to hear its enter, because Destroy waits for the end of the frame.
// Both logs on the zone then write the exit, hence the doubled last entry, and the dying ball
// writes none.
TEST_F(TriggerTest, CallbackThatAddsAComponentAndDestroysTheOtherSide) {
    zone.AddComponent<Reactor>(journal, false);
    MoveBall({0, 0, 0});
    // The component added in the callback hears from the next event on; the ball leaves at the
    // end of the frame.
    EXPECT_THAT(journal, ElementsAre("zone>Enter:ball", "ball>Enter:zone", "zone>Exit:ball",
                                     "zone>Exit:ball"));
    journal.clear();
    rt.Steps(3);
    EXPECT_THAT(journal, IsEmpty());
}

// Here the ball is gone before its turn comes, so its enter is missing from the journal. The exit
// still reaches both logs on the zone, including the one added a moment earlier in the same
// callback.
TEST_F(TriggerTest, CallbackThatDestroysTheOtherSideAtOnce) {
    zone.AddComponent<Reactor>(journal, true);
    MoveBall({0, 0, 0});
    EXPECT_THAT(journal, ElementsAre("zone>Enter:ball", "zone>Exit:ball", "zone>Exit:ball"));
    journal.clear();
    rt.Steps(3);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TriggerTest, TriggerCarriedByABodyMeetsStaticGeometryButNotItsOwnBody) {
    GameObject& reach = Placed("reach", {5, 0, 0});
    reach.transform().SetParent(&ball.transform());
    // The sphere reaches from 5 to 6.2 and so enters the wall, which starts at 6. The ball itself
    // ends at 5.5 and does not. The sphere also encloses the ball, but both belong to one body and
    // must not report each other.
    AddSphere(reach, 1.2f, true);
    reach.AddComponent<ContactLog>(journal);
    GameObject& wall = Placed("wall", {6.5f, 0, 0}, Layer("World"));
    AddBox(wall, {1, 4, 4});
    wall.AddComponent<ContactLog>(journal);
    // Static against static never meets.
    GameObject& decor = Placed("decor", {6.5f, 0, 1.8f});
    // Spans 1.3 to 2.3 in z and overlaps the wall, which ends at 2, but neither has a body. It is
    // about 1.64 from the centre of reach, beyond that radius of 1.2, so it stays silent
    // altogether.
    AddBox(decor, {1, 1, 1}, true);
    decor.AddComponent<ContactLog>(journal);

    rt.Step();
    // The ball hears of the wall too, because the child's trigger belongs to its body. The wall is
    // told the name of the child that carries the collider, not that of the body.
    EXPECT_THAT(journal,
                UnorderedElementsAre("reach>Enter:wall", "ball>Enter:wall", "wall>Enter:reach"));
}

// Writes "Enter:other@x" and "Exit:other@x" with the x of a watched object at the event.
class PlaceLog : public Component {
public:
    PlaceLog(Journal& journal, const Transform& watched) : journal_(journal), watched_(watched) {}
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

    struct Event {
        std::string what;
        float x;
    };
    std::vector<Event> events;

private:
    void Note(const char* what, Collider& other) {
        // The position is read inside the callback, so x is where the watched object stands when
        // the message comes.
        events.push_back(
            {std::string(what) + ":" + other.gameObject().name(), watched_.position().x});
        // The journal gets the text alone and the x stays in events. The shape test prints the
        // journal when the number of events is wrong.
        journal_.push_back(events.back().what);
    }
    Journal& journal_;
    const Transform& watched_;
};

// Direction 0, 1 or 2 lays the capsule along x, y or z. Height is the whole length with the round
// ends included: height 2 reaches 1 from the centre.
CapsuleCollider& AddCapsule(GameObject& go, float radius, float height, int direction,
                            bool trigger = false) {
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetDirection(direction);
    capsule.SetIsTrigger(trigger);
    return capsule;
}

TEST(TriggerShapes, EveryShapeEntersWhereItFirstTouchesAndLeavesWhereItStopsTouching) {
    struct Expected {
        std::string what;
        float x;  // where the body's pivot is when the contact starts or ends
    };
    struct Case {
        const char* name;
        std::function<void(GameObject& zone)> zone;
        std::function<void(GameObject& body)> body;
        std::vector<Expected> expected;
    };
    // Half the diagonal of a square with edge 2, which is how far the turned box's edge reaches
    // along x.
    const float root2 = std::sqrt(2.0f);
    // The body travels from positive to negative x, so in these symmetric cases it enters at the
    // sum of both reaches and leaves at the negative of that sum.
    const Case cases[] = {
        {"ball past a box turned on its corner",
         [](GameObject& z) {
             // Turned 45 degrees, the box reaches 1.414 along x instead of 1. With the ball's 0.5
             // the contact starts at about 1.914.
             z.transform().SetRotation(Quaternion::Euler(0, 45, 0));
             AddBox(z, {2, 2, 2}, true);
         },
         [](GameObject& b) { AddSphere(b, 0.5f); },
         {{"Enter:body", root2 + 0.5f}, {"Exit:body", -root2 - 0.5f}}},
        {"upright capsule past a ball stretched by its scale",
         [](GameObject& z) {
             // A sphere stays round and takes the largest scale: 0.5 * 3 = 1.5, plus the capsule's
             // radius of 0.25, gives 1.75.
             z.transform().SetLocalScale({1, 3, 1});
             AddSphere(z, 0.5f, true);
         },
         [](GameObject& b) { AddCapsule(b, 0.25f, 2, 1); },
         {{"Enter:body", 1.75f}, {"Exit:body", -1.75f}}},
        {"box along a capsule lengthened by its scale",
         [](GameObject& z) {
             // The scale along the capsule's axis stretches its length from 2 to 4 and leaves the
             // radius at 0.5. Half the length plus half the box gives 2 + 0.5 = 2.5.
             z.transform().SetLocalScale({2, 1, 1});
             AddCapsule(z, 0.5f, 2, 0, true);
         },
         [](GameObject& b) {
             AddBox(b, {1, 1, 1});
         },
         {{"Enter:body", 2.5f}, {"Exit:body", -2.5f}}},
        {"lying capsule across a scaled box turned a quarter",
         [](GameObject& z) {
             // Scale applies before rotation, so the edge of 4 ends up along z and x keeps a half
             // edge of 0.5. The capsule lies along z and adds only its radius: 0.75.
             z.transform().SetLocalScale({4, 1, 1});
             z.transform().SetRotation(Quaternion::Euler(0, 90, 0));
             AddBox(z, {1, 1, 1}, true);
         },
         [](GameObject& b) { AddCapsule(b, 0.25f, 1, 2); },
         {{"Enter:body", 0.75f}, {"Exit:body", -0.75f}}},
        {"turned box into a box",
         [](GameObject& z) {
             AddBox(z, {2, 2, 2}, true);
         },
         [](GameObject& b) {
             b.transform().SetRotation(Quaternion::Euler(0, 45, 0));
             AddBox(b, {1, 1, 1});
         },
         {{"Enter:body", 1 + root2 / 2}, {"Exit:body", -1 - root2 / 2}}},
        {"scaled box into a ball",
         [](GameObject& z) { AddSphere(z, 1, true); },
         [](GameObject& b) {
             b.transform().SetLocalScale({2, 1, 1});
             AddBox(b, {1, 1, 1});
         },
         {{"Enter:body", 2}, {"Exit:body", -2}}},
        {"capsule trigger into a capsule",
         [](GameObject& z) { AddCapsule(z, 0.5f, 3, 1, true); },
         [](GameObject& b) { AddCapsule(b, 0.5f, 3, 2); },
         {{"Enter:body", 1}, {"Exit:body", -1}}},
        // Each part of a body counts for itself, the one ahead first.
        {"body of two parts through a ball",
         [](GameObject& z) { AddSphere(z, 0.5f, true); },
         [](GameObject& b) {
             // Placed on the side the body moves towards, so it meets the ball first. The reaches
             // add up to 0.3 + 0.5 = 0.8 and the part is 1 ahead of the pivot: it enters with the
             // pivot at 1.8 and leaves at 0.2. The other part trails by 1 and gives -0.2 and -1.8.
             GameObject& right = Placed("right", b.transform().position() + Vector3(-1, 0, 0));
             right.transform().SetParent(&b.transform());
             AddBox(right, {0.6f, 0.6f, 0.6f});
             GameObject& left = Placed("left", b.transform().position() + Vector3(1, 0, 0));
             left.transform().SetParent(&b.transform());
             AddSphere(left, 0.3f);
         },
         {{"Enter:right", 1.8f},
          {"Exit:right", 0.2f},
          {"Enter:left", -0.2f},
          {"Exit:left", -1.8f}}},
    };
    constexpr float kStride = 0.01f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
        GameObject& zone = Placed("zone", {0, 0, 0});
        c.zone(zone);
        GameObject& body = Placed("body", {3.5f, 0, 0});
        Rigidbody& rb = AddBody(body, true);
        // Added once the body is placed, because the case with two parts works out their places
        // from the body's position.
        c.body(body);
        auto& log = zone.AddComponent<PlaceLog>(journal, body.transform());
        rt.Step();
        // The longest reach in the table is 2.5, so the sweep starts and ends clear of the zone in
        // each case.
        for (float x = 3.5f; x > -3.5f; x -= kStride) {
            rb.MovePosition({x, 0, 0});
            rt.Step();
        }
        // Must stop the test on a mismatch, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(log.events.size(), c.expected.size()) << ::testing::PrintToString(journal);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(log.events[i].what, c.expected[i].what);
            // Told at the first step past the place: touching counts, so a contact starts at
            // the place itself and ends just beyond it.
            const float past = c.expected[i].x - log.events[i].x;
            // Movement is towards negative x, so a late report gives a positive difference for
            // enters and exits alike. For a place of 1.75, reports from 1.75 down to 1.74 pass,
            // with a thousandth of slack for rounding.
            EXPECT_GE(past, -1e-3f) << c.expected[i].what;
            EXPECT_LE(past, kStride + 1e-3f) << c.expected[i].what;
        }
    }
}

TEST(TriggerShapes, BodiesEnteringInOneStepAreToldInTheOrderTheyWereMade) {
    Journal journal;
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
    GameObject& zone = Placed("zone", {0, 0, 0});
    AddBox(zone, {2, 2, 2}, true).transform().SetRotation(Quaternion::Euler(0, 30, 0));
    zone.AddComponent<ContactLog>(journal);
    std::vector<Rigidbody*> bodies;
    for (const char* name : {"first", "second", "third"}) {
        GameObject& b = Placed(name, {5, 0, 0});
        bodies.push_back(&AddBody(b, true));
        AddCapsule(b, 0.3f, 1, 1);
    }
    rt.Step();
    // Moved in the opposite order, all in one step.
    for (int i = 2; i >= 0; --i)
        bodies[static_cast<std::size_t>(i)]->MovePosition({0.3f * static_cast<float>(i - 1), 0, 0});
    // The third body goes to 0.3, the second to 0 and the first to -0.3, all inside the zone. The
    // journal must follow the order of creation, neither the order of the calls nor the places.
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Enter:first", "zone>Enter:second", "zone>Enter:third"));
    journal.clear();
    rt.Steps(5);
    EXPECT_THAT(journal, IsEmpty()) << "staying inside tells nothing";
    for (Rigidbody* b : bodies)
        b->MovePosition({-5, 0, 0});
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Exit:first", "zone>Exit:second", "zone>Exit:third"));
}

}  // namespace
