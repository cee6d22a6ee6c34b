/*
 * Checks a panel that keeps a list of item components and creates their objects under a content
 * transform. The tests hand it a prefab or an existing item with a list of actions, one for each
 * new item, then compare the panel's list with the content's children. Clearing, adopting items
 * already in the scene, and opening and closing are covered too. Destroyed objects may stay among
 * the children until the frame ends, so the child counts after a removal are read after a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/kit/UI_BaseDynamicContentPanel.h"

namespace Quillmere {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;

class UI_Card : public engine::Behaviour {
public:
    // Written by the actions, which makes it visible which action reached which item.
    std::string title;
};

class UI_CardList : public UI_BaseDynamicContentPanel<UI_Card> {};

struct Panel : ::testing::Test {
    engine::Runtime rt;
    UI_CardList& panel = GameObject::Create("cards").AddComponent<UI_CardList>();
    engine::RectTransform& content =
        GameObject::Create("content", &panel.transform()).AddComponent<engine::RectTransform>();

    Panel() {
        // Has to be set before items are added, as it is the parent they are created under.
        panel.content = &content;
        rt.RegisterPrefab("Card", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<UI_Card>();
        });
        // A prefab that can be created but holds no UI_Card, for the case where there is nothing
        // to list.
        rt.RegisterPrefab("Blank",
                          [](GameObject& root) { root.AddComponent<engine::RectTransform>(); });
    }
    // An entry whose object was destroyed stays in the list as an empty reference, shown here as
    // "(gone)".
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const auto& item : panel.items)
            out.push_back(item ? item->title : "(gone)");
        return out;
    }
};

using Action = UI_CardList::ItemAction;

TEST_F(Panel, EachActionSetsUpItsOwnNewItemUnderTheContentInOrder) {
    const std::vector<Action> actions = {[](UI_Card& c) { c.title = "health"; },
                                         [](UI_Card& c) { c.title = "damage"; }};
    panel.AddInstancesOf(engine::Prefab("Card"), actions);
    ASSERT_EQ(content.childCount(), 2);
    EXPECT_THAT(Titles(), ElementsAre("health", "damage"));
    // The list and the children must agree in order, not just in number.
    EXPECT_EQ(&panel.items[1]->transform(), &content.GetChild(1));

    // Another item as the template: a new instance of what it was made from, not a copy.
    const std::vector<Action> more = {[](UI_Card& c) { c.title += "gold"; }};
    panel.AddInstancesOf(*panel.items[0], more);
    // The action appends to the title, so a copy of the first item would read "healthgold".
    EXPECT_THAT(Titles(), ElementsAre("health", "damage", "gold"));

    engine::LogCapture log;
    const std::vector<Action> none = {[](UI_Card& c) { c.title = "never"; }};
    panel.AddInstancesOf(engine::Prefab("Blank"), none);
    // A name that was never registered gives no instance at all, and must leave the list alone
    // just as the blank one does.
    panel.AddInstancesOf(engine::Prefab("Missing"), none);
    EXPECT_EQ(panel.items.size(), 3u) << "an instance without an item is not one";
    rt.Step();
    EXPECT_EQ(content.childCount(), 3) << "and it does not stay";
}

TEST_F(Panel, ClearingDestroysTheItemsStillThereAndExistingOnesCanBeAdopted) {
    const std::vector<Action> three(3, [](UI_Card& c) { c.title = "card"; });
    panel.AddInstancesOf(engine::Prefab("Card"), three);
    // Destroyed behind the panel's back, so ClearItems has to cope with an entry that is already
    // empty.
    engine::Object::DestroyImmediate(panel.items[1]->gameObject());
    EXPECT_THAT(Titles(), ElementsAre("card", "(gone)", "card"));
    panel.ClearItems();
    EXPECT_TRUE(panel.items.empty());
    rt.Step();
    EXPECT_EQ(content.childCount(), 0);

    GameObject& hidden = GameObject::Create("hidden", &content);
    hidden.AddComponent<UI_Card>().title = "placed";
    // An inactive item still has to be found, and so does one that sits directly under the panel
    // and not under the content.
    hidden.SetActive(false);
    GameObject::Create("shown", &panel.transform()).AddComponent<UI_Card>().title = "also placed";
    panel.FindExistingItems();
    // The second search must not list the same items again.
    panel.FindExistingItems();
    EXPECT_THAT(Titles(), ElementsAre("placed", "also placed"));
}

TEST_F(Panel, OpeningAndClosingShowAndHideThePanel) {
    // The panel is active when created, so it is closed first to give Open something to change.
    panel.Close();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    panel.Open("upgrades");
    EXPECT_TRUE(panel.gameObject().activeSelf());
    panel.Close();
    panel.Open();
    EXPECT_TRUE(panel.gameObject().activeSelf());
}

}  // namespace
}  // namespace Quillmere
