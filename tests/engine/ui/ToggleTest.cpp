/*
 * Checks that toggles flip on a click, show their state through the alpha of a check mark, and
 * report changes once. Toggles log to a shared list as "name:on" or "name:off", so the order of
 * events between two of them can be compared. Clicks go straight to the click handler, without an
 * event system or raycast.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

class Toggles : public ::testing::Test {
protected:
    // The check mark is an image on a child object, separate from the toggle's own image. The
    // listener keeps the name as a pointer, so it must outlive the toggle; the tests pass string
    // literals.
    Toggle& MakeToggle(const char* name) {
        GameObject& go = GameObject::Create(name, &canvas.transform());
        go.AddComponent<Image>();
        Toggle& t = go.AddComponent<Toggle>();
        Image& check = GameObject::Create("check", &go.transform()).AddComponent<Image>();
        t.SetGraphic(&check);
        t.onValueChanged +=
            [this, name](bool on) { changes.push_back(std::string(name) + (on ? ":on" : ":off")); };
        return t;
    }
    void Click(Toggle& t) {
        PointerEventData data(nullptr);
        ExecuteEvents::Execute<IPointerClickHandler>(&t.gameObject(), data,
                                                     ExecuteEvents::pointerClickHandler);
    }

    Runtime rt;
    Canvas& canvas = GameObject::Create("canvas").AddComponent<Canvas>();
    std::vector<std::string> changes;
};

using Changes = std::vector<std::string>;

TEST_F(Toggles, AClickFlipsTheValueAndShowsOrHidesTheCheckMark) {
    Toggle& t = MakeToggle("sound");
    // Without a transition the check mark changes at once, so its alpha can be read with no frame
    // stepped.
    t.SetToggleTransition(Toggle::ToggleTransition::None);
    EXPECT_EQ(t.graphic()->tintColor().a, 0.0f);
    Click(t);
    EXPECT_TRUE(t.isOn());
    EXPECT_EQ(t.graphic()->tintColor().a, 1.0f);
    Click(t);
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(changes, (Changes{"sound:on", "sound:off"}));

    t.SetIsOnWithoutNotify(true);
    // The silent call has already turned the toggle on, so this sets the same value and reports
    // nothing: the count stays at the two clicks.
    t.SetIsOn(true);
    EXPECT_EQ(changes.size(), 2u);
    t.SetInteractable(false);
    Click(t);
    // The click was ignored by the disabled toggle, which would otherwise have gone off.
    EXPECT_TRUE(t.isOn());
}

TEST_F(Toggles, AGroupKeepsOneOnUnlessItMaySwitchOff) {
    GameObject& groupObject = GameObject::Create("group", &canvas.transform());
    ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a");
    Toggle& b = MakeToggle("b");
    a.SetGroup(&group);
    b.SetGroup(&group);
    a.SetIsOn(true);
    changes.clear();

    Click(b);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    // The toggle that loses its place reports first, then the one that was clicked.
    EXPECT_EQ(changes, (Changes{"a:off", "b:on"}));
    // Clicking the toggle that is already on would leave the group with none, so it stays on.
    Click(b);
    EXPECT_TRUE(b.isOn());
    EXPECT_EQ(group.GetFirstActiveToggle(), &b);

    // With switching off allowed, the same click turns it off and the group may be empty.
    group.SetAllowSwitchOff(true);
    Click(b);
    EXPECT_FALSE(b.isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace engine
