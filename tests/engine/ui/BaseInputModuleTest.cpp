/*
 * Checks how an input module turns pointer movement into enter and exit calls, and stick movement
 * into a direction. Small components on a tree of objects write each call they receive to a shared
 * list, and the tests compare that list with the expected order. The pointer record carries state
 * from one move to the next: the object under it and the list of hovered objects. A test therefore
 * makes its moves in sequence and clears the call list between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Shared by all the handlers and outliving a single test, so the fixture's constructor empties it.
std::vector<std::string> calls;

class HoverLog : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override {
        calls.push_back(gameObject().name() + ":enter");
    }
    void OnPointerExit(PointerEventData&) override {
        calls.push_back(gameObject().name() + ":exit");
    }
};

// The using declarations make the two base methods callable from the tests. Process does nothing,
// so events come only from direct calls.
class HoverModule : public BaseInputModule {
public:
    void Process() override {}
    using BaseInputModule::GetAxisEventData;
    using BaseInputModule::HandlePointerExitAndEnter;
};

struct DirectionCase {
    float x, y, deadZone;
    MoveDirection expected;
};

TEST(BaseInputModule, MoveDirectionFollowsTheLargerAxisOutsideTheDeadZone) {
    // The dead zone is compared with the length of the vector, not with each axis: (0.5, 0.3) has
    // length 0.58 and gives None, while (0.5, 0.5) has 0.71 and counts although both parts are
    // below 0.6. On a tie the vertical axis wins.
    const DirectionCase cases[] = {
        {0.0f, 0.0f, 0.6f, MoveDirection::None},  {0.5f, 0.3f, 0.6f, MoveDirection::None},
        {0.7f, 0.1f, 0.6f, MoveDirection::Right}, {-0.7f, 0.1f, 0.6f, MoveDirection::Left},
        {0.2f, 0.9f, 0.6f, MoveDirection::Up},    {0.2f, -0.9f, 0.6f, MoveDirection::Down},
        {0.5f, 0.5f, 0.6f, MoveDirection::Up},    {-0.5f, -0.5f, 0.6f, MoveDirection::Down},
        {0.1f, 0.0f, 0.0f, MoveDirection::Right},
    };
    for (const DirectionCase& c : cases) {
        EXPECT_EQ(BaseInputModule::DetermineMoveDirection(c.x, c.y, c.deadZone), c.expected)
            << c.x << ", " << c.y << " dead zone " << c.deadZone;
    }
}

// root
//  +- panel
//  |   +- a
//  |   +- b
//  +- other
struct HoverTest : ::testing::Test {
    // Members are initialised in this order, so the runtime exists before the objects are created
    // and goes away after the other members. Parents likewise come before their children.
    Runtime rt;
    GameObject& systemObject = GameObject::Create("events");
    EventSystem& system = systemObject.AddComponent<EventSystem>();
    HoverModule& module = systemObject.AddComponent<HoverModule>();
    GameObject& root = Make("root", nullptr);
    GameObject& panel = Make("panel", &root);
    GameObject& a = Make("a", &panel);
    GameObject& b = Make("b", &panel);
    GameObject& other = Make("other", &root);
    PointerEventData pointer{&system};

    HoverTest() { calls.clear(); }
    // A null parent makes a top-level object. Each object gets a log component, so calls on
    // ancestors are recorded as well.
    static GameObject& Make(const char* name, GameObject* parent) {
        GameObject& go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go.AddComponent<HoverLog>();
        return go;
    }
    std::vector<GameObject*> Hovered() const {
        std::vector<GameObject*> out;
        for (const auto& go : pointer.hovered)
            out.push_back(go.get());
        return out;
    }
};

TEST_F(HoverTest, CommonRootIsTheNearestSharedAncestor) {
    EXPECT_EQ(BaseInputModule::FindCommonRoot(&a, &b), &panel);
    EXPECT_EQ(BaseInputModule::FindCommonRoot(&a, &other), &root);
    // An object counts as its own ancestor here, so the common root of a and its parent is the
    // parent.
    EXPECT_EQ(BaseInputModule::FindCommonRoot(&a, &panel), &panel);
    // The two objects are in separate trees, so there is no common root.
    EXPECT_EQ(BaseInputModule::FindCommonRoot(&a, &systemObject), nullptr);
    EXPECT_EQ(BaseInputModule::FindCommonRoot(&a, nullptr), nullptr);
}

TEST_F(HoverTest, MovingBetweenObjectsExitsAndEntersOnlyBelowTheCommonRoot) {
    // Coming from nothing, the whole chain is entered, starting at the innermost object and going
    // up.
    module.HandlePointerExitAndEnter(pointer, &a);
    EXPECT_THAT(calls, ElementsAre("a:enter", "panel:enter", "root:enter"));
    EXPECT_EQ(pointer.pointerEnter.get(), &a);

    calls.clear();
    // The panel is the common root of a and b, so it and everything above it stay hovered and hear
    // nothing.
    module.HandlePointerExitAndEnter(pointer, &b);
    EXPECT_THAT(calls, ElementsAre("a:exit", "b:enter"));
    EXPECT_THAT(Hovered(), UnorderedElementsAre(&b, &panel, &root));

    calls.clear();
    module.HandlePointerExitAndEnter(pointer, &other);
    EXPECT_THAT(calls, ElementsAre("b:exit", "panel:exit", "other:enter"));

    calls.clear();
    module.HandlePointerExitAndEnter(pointer, &other);
    EXPECT_TRUE(calls.empty()) << "staying over an object sends nothing";

    // Moving up to an ancestor only exits the child. The root was hovered all along and is not
    // entered again.
    module.HandlePointerExitAndEnter(pointer, &root);
    EXPECT_THAT(calls, ElementsAre("other:exit"));
    EXPECT_THAT(Hovered(), ElementsAre(&root));

    calls.clear();
    module.HandlePointerExitAndEnter(pointer, nullptr);
    EXPECT_THAT(calls, ElementsAre("root:exit"));
    EXPECT_TRUE(pointer.hovered.empty());
    EXPECT_EQ(pointer.pointerEnter.get(), nullptr);
}

TEST_F(HoverTest, LeavingToNothingExitsEverythingHoveredEvenAfterReparenting) {
    module.HandlePointerExitAndEnter(pointer, &a);
    // After this, a has no parent, so walking up from it would miss panel and root. Their exits
    // have to come from the hovered list kept in the pointer record.
    a.transform().SetParent(nullptr);
    calls.clear();
    module.HandlePointerExitAndEnter(pointer, nullptr);
    EXPECT_THAT(calls, UnorderedElementsAre("a:exit", "panel:exit", "root:exit"));
}

TEST_F(HoverTest, AnObjectDestroyedByAnExitHandlerIsNotEntered) {
    module.HandlePointerExitAndEnter(pointer, &a);
    struct DestroyOnExit : Behaviour, IPointerExitHandler {
        GameObject* victim = nullptr;
        // The object is destroyed during the exit call itself, between leaving the old object and
        // entering the new one.
        void OnPointerExit(PointerEventData&) override { Object::DestroyImmediate(victim); }
    };
    a.AddComponent<DestroyOnExit>().victim = &b;
    calls.clear();
    GameObject* target = &b;
    // Only b would have been entered, as the panel is the common root. With b gone, the hovered
    // list keeps just the two shared ancestors.
    module.HandlePointerExitAndEnter(pointer, target);
    EXPECT_THAT(calls, ElementsAre("a:exit"));
    EXPECT_THAT(Hovered(), UnorderedElementsAre(&panel, &root));
}

TEST_F(HoverTest, AxisEventsCarryTheVectorAndItsDirection) {
    AxisEventData& data = module.GetAxisEventData(0.2f, -0.9f, 0.6f);
    // Marks the record as used, so that the next request has to clear the mark as well as set the
    // new vector.
    data.Use();
    AxisEventData& again = module.GetAxisEventData(0.3f, 0.1f, 0.6f);
    EXPECT_EQ(&again, &data) << "one reusable record";
    EXPECT_FALSE(again.used());
    EXPECT_EQ(again.moveVector, Vector2(0.3f, 0.1f));
    // The vector (0.3, 0.1) has length 0.32, inside the dead zone of 0.6, so the direction from
    // the first request must not linger.
    EXPECT_EQ(again.moveDir, MoveDirection::None);
}

}  // namespace
