// The screens' card lists when the scene holds more cards than there is to show, or an offer
// with a hole in it: the spare cards stay hidden, and the cards that are shown still work.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/player/PlayerController.h"
#include "src/ui/UI_Powerup.h"
#include "src/ui/UI_Powerups.h"
#include "src/ui/UI_Upgrade.h"
#include "src/ui/UI_Upgrades.h"
#include "src/ui/kit/SmartButton.h"
#include "tests/src/ui/kit/KitScene.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Vector2;

// Collects the errors logged during a test, so a test can demand that there were none or read the
// one it expects.
struct ScreenCards : quill::test::KitScene {
    // The warrior reads its levels and gold from a store of the test's own.
    quill::test::TempDir dir;
    // A member only so that its initialiser runs at this point: the data path must be set after
    // `dir` exists and before the warrior below is created. Moving it under `warrior` would let
    // the warrior start on another store.
    bool storeSet = (engine::Application::SetPersistentDataPath(dir.str()), true);
    PlayerController& warrior =
        engine::GameObject::Create("warrior").AddComponent<PlayerController>();
    std::vector<std::string> errors;
    // Placed after `errors`, which the callback fills through `this`.
    std::uint64_t listener = engine::Debug::AddListener([this](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.message);
    });
    // The body runs while the members still exist, so the listener goes before the list it writes
    // to, and the store is closed before its directory is given up.
    ~ScreenCards() override {
        engine::Debug::RemoveListener(listener);
        engine::PlayerPrefs::Close();
    }

    // Rows lie 220 pixels apart going down, from 1100 for row 0 to 440 for row 3. The controls are
    // 100 high by default, so a tap on one row cannot land on another.
    static Vector2 Row(int k) { return {360, 1100 - 220 * static_cast<float>(k)}; }
    // A screen object spanning the canvas, holding component T.
    template <typename T>
    T& Screen(const char* name) {
        engine::GameObject& go = engine::GameObject::Create(name, &canvas.transform());
        auto& rect = go.AddComponent<engine::RectTransform>();
        // Anchors in opposite corners with no size difference make the rectangle exactly as large
        // as the canvas.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return go.AddComponent<T>();
    }
    template <typename Card>
    Card& CardAt(int k, engine::Transform& screen) {
        auto& button = Control<Quillmere::SmartButton>("card", Row(k));
        // Keeping the world position leaves the button where Control placed it, so a tap at Row(k)
        // still hits it under its new parent.
        button.transform().SetParent(&screen, true);
        auto& card = button.gameObject().template AddComponent<Card>();
        card.button = button;
        return card;
    }
};

TEST_F(ScreenCards, ASpareShopCardStaysHiddenAndTheOthersSellTheirUpgrades) {
    auto& shop = Screen<UI_Upgrades>("shop");
    for (int k = 0; k < 5; ++k)
        shop.powerUpObjects.emplace_back(&CardAt<UI_Upgrade>(k, shop.transform()));
    // Starts the shop closed, so that the cards are set up by Open.
    shop.gameObject().SetActive(false);
    rt.Step();
    warrior.SetGold(100);

    shop.Open();
    rt.Step();
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(shop.powerUpObjects[static_cast<std::size_t>(k)]->gameObject().activeSelf());
        EXPECT_TRUE(shop.powerUpObjects[static_cast<std::size_t>(k)]->button->interactable());
    }
    EXPECT_FALSE(shop.powerUpObjects[4]->gameObject().activeSelf()) << "no fifth upgrade";
    // With 100 gold the warrior can pay for one level and is left with 0.
    Tap(Row(3));
    EXPECT_EQ(warrior.powerUpFrequency.level, 1) << "the fourth card sells the fourth upgrade";
    EXPECT_EQ(warrior.Gold(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ScreenCards, AnEmptyEntryOfAnOfferHidesItsCardAndIsReported) {
    auto& screen = Screen<UI_Powerups>("powerups");
    for (int k = 0; k < 2; ++k)
        screen.powerUpObjects.emplace_back(&CardAt<UI_Powerup>(k, screen.transform()));
    rt.Step();

    // The hole comes second, so the first card has to be filled as usual while the other is
    // hidden.
    PowerUp* offer[] = {&warrior.berserkerRage, nullptr};
    screen.Open(offer);
    rt.Step();
    EXPECT_TRUE(screen.powerUpObjects[0]->gameObject().activeSelf());
    EXPECT_FALSE(screen.powerUpObjects[1]->gameObject().activeSelf());
    // Stops the test if the count is wrong, since the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Entry 1 of the offer is empty"));
    // Taking the power-up both enables it on the warrior and closes the screen.
    Tap(Row(0));
    EXPECT_TRUE(warrior.berserkerRage.enabled);
    EXPECT_FALSE(screen.IsActive);
}

}  // namespace
