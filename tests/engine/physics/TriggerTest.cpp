#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
    GameObject& zone = Placed("zone", {0, 0, 0}, Layer("Enemy"));
    BoxCollider& zoneBox = AddBox(zone, {2, 2, 2}, true);
    GameObject& ball = Placed("ball", {5, 0, 0}, Layer("Player"));
    Rigidbody& ballBody = AddBody(ball, true);
    SphereCollider& ballShape = AddSphere(ball, 0.5f);

    TriggerScene() {
        zone.AddComponent<ContactLog>(journal);
        ball.AddComponent<ContactLog>(journal);
    }
    void MoveBall(const Vector3& to) {
        ballBody.MovePosition(to);
        rt.Step();
    }
};

struct TriggerTest : ::testing::Test, TriggerScene {};

TEST_F(TriggerTest, EnterAndExitComeOnceEachToBothSides) {
    rt.Steps(3);
    EXPECT_THAT(journal, IsEmpty());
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
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    rt.Steps(2);
    EXPECT_THAT(journal, IsEmpty());
}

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
        TriggerScene s;
        s.MoveBall({0, 0, 0});
        s.journal.clear();
        c.leave(s);
        if (s.journal.empty()) s.rt.Step();  // a deferred destroy lands at the end of the frame
        EXPECT_EQ(s.journal, c.expected);
        s.journal.clear();
        s.rt.Steps(3);
        EXPECT_THAT(s.journal, IsEmpty());
    }
}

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

    Physics::IgnoreLayerCollision(Layer("Enemy"), Layer("Player"), false);
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Enter:ball", "ball>Enter:zone"));
    journal.clear();

    // Ignored while inside: the pair ends at the next step.
    Physics::IgnoreLayerCollision(Layer("Player"), Layer("Enemy"));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("Enemy"), Layer("Player")));
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Exit:ball", "ball>Exit:zone"));
    journal.clear();

    // A layer changed on the object counts from the next step.
    ball.SetLayer(Layer("Coin"));
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("zone>Enter:ball", "ball>Enter:zone"));
}

// On its first enter: adds a component to its own object and destroys the other side.
class Reactor : public Component {
public:
    Reactor(Journal& journal, bool immediate) : journal_(journal), immediate_(immediate) {}
    void OnTriggerEnter(Collider& other) override {
        if (done_) return;
        done_ = true;
        gameObject().AddComponent<ContactLog>(journal_);
        if (immediate_) {
            Object::DestroyImmediate(other.gameObject());
        } else {
            Object::Destroy(other.gameObject());
        }
    }

private:
    Journal& journal_;
    bool immediate_;
    bool done_ = false;
};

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
    AddSphere(reach, 1.2f, true);
    reach.AddComponent<ContactLog>(journal);
    GameObject& wall = Placed("wall", {6.5f, 0, 0}, Layer("World"));
    AddBox(wall, {1, 4, 4});
    wall.AddComponent<ContactLog>(journal);
    // Static against static never meets.
    GameObject& decor = Placed("decor", {6.5f, 0, 1.8f});
    AddBox(decor, {1, 1, 1}, true);
    decor.AddComponent<ContactLog>(journal);

    rt.Step();
    EXPECT_THAT(journal,
                UnorderedElementsAre("reach>Enter:wall", "ball>Enter:wall", "wall>Enter:reach"));
}

}  // namespace
