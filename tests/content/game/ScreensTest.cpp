// The power-up screen, the end screen and the upgrade shop of the real game scene, pressed only
// through taps on the screen: what each shows, what a press changes, and what a hasty, broke or
// resized player gets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "src/ui/UI_Fillbar.h"
#include "src/ui/kit/Counter.h"
#include "src/ui/kit/Fillbar.h"
#include "tests/content/game/ScreensScene.h"

namespace fighttest {
namespace {

using ::testing::HasSubstr;

// The scene is not booted in SetUp, because each test first chooses what is already stored. A test
// therefore calls Start before it touches the warrior or a screen, and TearDown shuts the scene
// down again.
struct ScreensTest : ::testing::Test, ScreensScene {
    void SetUp() override {}
    void TearDown() override { Shutdown(); }
    // `stored` holds preference keys with their values, such as {"Gold", 730}. They go into
    // `prefs` before Boot so that the warrior starts with them; set afterwards, they would come
    // too late for the levels and gold the tests count on.
    void Start(std::vector<std::pair<const char*, int>> stored = {}) {
        prefs = std::move(stored);
        Boot();
        NoSwings();
        rt->StepSeconds(1.2);  // past the splash's fade
    }

    // One entry per card object, in card order. It reads activeInHierarchy, so a card also counts
    // as hidden when its whole screen is closed.
    std::vector<bool> CardsShown() const {
        std::vector<bool> shown;
        for (const auto& card : Powerups().powerUpObjects)
            shown.push_back(card->gameObject().activeInHierarchy());
        return shown;
    }
    // One flag per power-up, in the order PowerUps() gives them. The expected lists in the tests
    // depend on that order; the axe, for one, is third.
    std::vector<bool> PowerUpsOn() {
        std::vector<bool> on;
        for (PowerUp* p : Warrior().PowerUps())
            on.push_back(p->enabled);
        return on;
    }
    UI_Powerup& PowerupCard(int k) const {
        return *Powerups().powerUpObjects[static_cast<std::size_t>(k)];
    }
};

// --- The power-up screen ---

TEST_F(ScreensTest, AnOfferShowsOneCardPerPowerUpAsFarAsTheCardsGo) {
    Start();
    PlayerController& w = Warrior();
    struct Case {
        std::vector<PowerUp*> offer;
        std::vector<bool> shown;
    };
    // There are two cards, so the three cases offer fewer than, as many as and more than fit. In
    // the last, lightning and berserker are shown and heal is left out.
    const Case cases[] = {
        {{&w.heal}, {true, false}},
        {{&w.warriorAxe, &w.heal}, {true, true}},
        {{&w.lightningStrike, &w.berserkerRage, &w.heal}, {true, true}},
    };
    // The screen is not closed between cases, so each Open has to replace the offer before it. The
    // second case also needs the card that the first one hid to come back.
    for (const Case& c : cases) {
        Powerups().Open(c.offer);
        rt->Step();
        EXPECT_TRUE(Powerups().IsActive);
        EXPECT_EQ(CardsShown(), c.shown) << c.offer.size() << " offered";
        for (std::size_t k = 0; k < c.shown.size(); ++k) {
            // This also keeps the index in range: the first case has two `shown` entries but only
            // one offer, so offer[1] does not exist.
            if (!c.shown[k]) continue;
            EXPECT_THAT(Shown(PowerupCard(static_cast<int>(k)).title), HasSubstr(c.offer[k]->name));
            EXPECT_EQ(Shown(PowerupCard(static_cast<int>(k)).description), c.offer[k]->description);
            EXPECT_EQ(PowerupCard(static_cast<int>(k)).icon->sprite(), c.offer[k]->icon);
        }
    }
    EXPECT_EQ(PowerUpsOn(), std::vector<bool>(5, false)) << "showing an offer switches nothing on";
}

TEST_F(ScreensTest, ChoosingACardSwitchesItsPowerUpOnAndClosesTheScreen) {
    Start();
    PlayerController& w = Warrior();
    PowerUp* offer[] = {&w.berserkerRage, &w.warriorAxe};
    Powerups().Open(offer);
    rt->Step();
    Tap(PowerupCard(1));
    EXPECT_FALSE(Powerups().IsActive) << "the spawner waits for this";
    EXPECT_FALSE(Powerups().gameObject().activeInHierarchy());
    // The third flag is the axe, the offer's second entry and so the card that was tapped.
    // Berserker, offered beside it, stays off.
    EXPECT_EQ(PowerUpsOn(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(w.warriorAxe.warriorAxe->activeSelf()) << "the axe is in the warrior's hand";
}

TEST_F(ScreensTest, TwoFingersOnBothCardsOrADoubleTapTakeOnePowerUpOnce) {
    Start();
    PlayerController& w = Warrior();
    // Low health leaves room for two heals below the maximum, so a heal too many would show in the
    // sum instead of being lost at the cap.
    w.SetHealth(2);
    const float heal = w.MaxHealth() * w.heal.percentage;
    PowerUp* offer[] = {&w.heal, &w.lightningStrike};

    Powerups().Open(offer);
    rt->Step();
    // Both touches begin before the same step, so neither card gets a frame's head start.
    TapBoth(Centre(PowerupCard(0).transform()), Centre(PowerupCard(1).transform()));
    EXPECT_FALSE(Powerups().IsActive);
    EXPECT_FLOAT_EQ(w.Health(), 2 + heal) << "the first finger's card, and only it";
    EXPECT_FALSE(w.lightningStrike.enabled);

    rt->StepSeconds(1);
    Powerups().Open(offer);
    rt->Step();
    Tap(PowerupCard(0));
    // The first tap has closed the screen, so this one lands where the card was. Health started
    // this round at 2 + heal, and a second heal from the double tap would make it 2 + 3 * heal.
    Tap(PowerupCard(0));
    EXPECT_FLOAT_EQ(w.Health(), 2 + 2 * heal) << "one heal for the double tap";
    EXPECT_FALSE(w.lightningStrike.enabled) << "the second tap reached nothing beneath";
}

// --- The end screen and the way to the shop ---

TEST_F(ScreensTest, RetryOpensTheShopWhileTheGameAndItsPhysicsStayPaused) {
    Start({{"Gold", 730}});
    DieAndWait();
    ASSERT_TRUE(Controller().IsPaused());
    ASSERT_FALSE(engine::Physics::autoSimulation());
    EXPECT_FALSE(Shop().IsActive);
    // Read once the game is paused. The comparison after two more seconds of frames is exact,
    // since a paused clock must not move at all.
    const float gameTime = Controller().GameTime();

    Tap(*EndScreen().restartButton);
    EXPECT_TRUE(Shop().IsActive);
    EXPECT_TRUE(Shop().gameObject().activeInHierarchy());
    EXPECT_FALSE(EndScreen().IsOpen());
    EXPECT_THAT(Shown(Shop().costText), HasSubstr("730"));
    for (int k = 0; k < 4; ++k) {
        EXPECT_THAT(Shown(Card(k).title),
                    HasSubstr(Warrior().Upgradable()[static_cast<std::size_t>(k)]->name));
        EXPECT_THAT(Shown(Card(k).costText), HasSubstr("100"));
        EXPECT_EQ(Shown(Card(k).levelText), "<b>0</b>");
    }
    rt->StepSeconds(2);
    EXPECT_TRUE(Controller().IsPaused());
    EXPECT_FALSE(engine::Physics::autoSimulation());
    EXPECT_EQ(Controller().GameTime(), gameTime);
}

TEST_F(ScreensTest, ATapRightAfterRetryIsHeldOffSoItCannotBuyByAccident) {
    Start({{"Gold", 500}});
    // DieAndRetry would wait out the hold-off that is tested here, so the steps are done one by
    // one and the first buy tap follows the retry at once.
    DieAndWait();
    Tap(*EndScreen().restartButton);
    ASSERT_TRUE(Shop().IsActive);
    Tap(*Card(0).button);
    EXPECT_EQ(Warrior().maxHealthLevel.level, 0);
    EXPECT_EQ(Warrior().Gold(), 500);
    rt->StepSeconds(0.5);
    Tap(*Card(0).button);
    EXPECT_EQ(Warrior().maxHealthLevel.level, 1);
    EXPECT_EQ(Warrior().Gold(), 400);
}

TEST_F(ScreensTest, ContinueWithNoSceneAfterThisOneKeepsTheScreenAndThePause) {
    // The end screen is opened directly as a win, which shows the win text and hides the retry
    // button. Continue then looks for a following scene, finds none and logs one error, with the
    // screen still open and the game still paused.
    Start();
    std::vector<std::string> errors;
    const auto listener = engine::Debug::AddListener([&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.message);
    });
    EndScreen().Open(true);
    rt->Steps(2);
    EXPECT_TRUE(EndScreen().winText->activeSelf());
    EXPECT_FALSE(EndScreen().restartButton->gameObject().activeSelf());
    Tap(*EndScreen().continueButton);
    rt->Steps(2);
    // The listener writes to the local `errors`, so it has to go before the test returns. It is
    // removed ahead of the ASSERT, which would otherwise leave the function with the listener
    // still attached.
    engine::Debug::RemoveListener(listener);
    EXPECT_TRUE(EndScreen().IsOpen());
    EXPECT_TRUE(Controller().IsPaused());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("No scene follows"));
}

// --- The shop ---

TEST_F(ScreensTest, BuyingTheLastLevelShowsMaxAndHidesThePriceAtOnce) {
    // The tenth level costs 10000, exactly the stored gold, so this also covers a price that takes
    // the last coin.
    Start({{"MaxHealth", 9}, {"Gold", 10000}});
    DieAndRetry();
    UI_Upgrade& card = Card(0);
    EXPECT_THAT(Shown(card.costText), HasSubstr("10000"));
    EXPECT_EQ(Shown(card.levelText), "<b>9</b>");
    ASSERT_TRUE(card.button->interactable());

    // The same two frames as Tap, written out: no frame passes between the release and the checks,
    // so the card must have refreshed itself within the purchase.
    engine::InputSource::BeginTouch(0, Centre(card.button->transform()));
    rt->Step();
    engine::InputSource::EndTouch(0, Centre(card.button->transform()));
    rt->Step();
    // In the frame of the tap itself.
    EXPECT_EQ(Warrior().maxHealthLevel.level, 10);
    EXPECT_EQ(Shown(card.levelText), "<b>MAX</b>");
    EXPECT_FALSE(Visible(card.costText));
    EXPECT_FALSE(card.button->interactable());
    EXPECT_EQ(Warrior().Gold(), 0);
    EXPECT_THAT(Shown(Shop().costText), HasSubstr(">0<"));
    EXPECT_TRUE(card.purchaseFeedbacks->IsPlaying()) << "the purchase is seen and heard";
}

TEST_F(ScreensTest, APurchaseWithoutTheGoldOrOfAMaxedUpgradeIsRefusedAndChangesNothing) {
    Start({{"MaxHealth", 10}, {"Damage", 3}, {"Gold", 1599}});
    DieAndRetry();
    // Vitality is maxed; Sharpness's next level costs 1600, one more than there is.
    for (int k : {0, 1}) {
        UI_Upgrade& card = Card(k);
        EXPECT_FALSE(card.button->interactable()) << "card " << k << " is greyed out";
        Tap(*card.button);
        rt->StepSeconds(0.6);
        EXPECT_FALSE(card.purchaseFeedbacks->IsPlaying()) << "card " << k;
    }
    EXPECT_EQ(Warrior().maxHealthLevel.level, 10);
    EXPECT_EQ(Warrior().damageUp.level, 3);
    EXPECT_EQ(Warrior().Gold(), 1599);
    EXPECT_EQ(Shown(Card(0).levelText), "<b>MAX</b>");
    EXPECT_FALSE(Visible(Card(0).costText));
    EXPECT_THAT(Shown(Card(1).costText), HasSubstr("1600"));
    EXPECT_TRUE(Card(2).button->interactable()) << "Greed's first level costs 100";
}

TEST_F(ScreensTest, ADoubleTapOnABuyButtonBuysOneLevel) {
    // The gold covers both levels, 100 and then 400, so the second tap is refused for coming too
    // soon and not for its price. Had it counted, the level would be 2 and the gold 500 already.
    Start({{"Gold", 1000}});
    DieAndRetry();
    Tap(*Card(1).button);
    Tap(*Card(1).button);
    EXPECT_EQ(Warrior().damageUp.level, 1);
    EXPECT_EQ(Warrior().Gold(), 900);
    rt->StepSeconds(0.5);
    Tap(*Card(1).button);
    EXPECT_EQ(Warrior().damageUp.level, 2) << "a tap after the delay buys the next level";
    EXPECT_EQ(Warrior().Gold(), 500);
}

TEST_F(ScreensTest, GoldGainedOrSpentWhileTheShopIsOpenRefreshesEveryCardAndTheLabel) {
    // All four first levels cost 100, so 60 gold greys every card. With GoldDrop at 0 a coin is
    // worth 10, and four coins reach the price exactly: 60 + 4 * 10 = 100.
    Start({{"Gold", 60}, {"GoldDrop", 0}});
    DieAndRetry();
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(Card(k).button->interactable()) << "card " << k;
    for (int coin = 0; coin < 4; ++coin)
        Warrior().AddGold();  // 10 gold each at level 0
    // No frame is stepped after the coins, so the label and the buttons have to follow the gold in
    // the call that changes it.
    EXPECT_EQ(Warrior().Gold(), 100);
    EXPECT_THAT(Shown(Shop().costText), HasSubstr("100"));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Card(k).button->interactable()) << "card " << k;

    Tap(*Card(3).button);
    EXPECT_EQ(Warrior().powerUpFrequency.level, 1);
    EXPECT_THAT(Shown(Shop().costText), HasSubstr(">0<"));
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(Card(k).button->interactable()) << "card " << k;
    // The price rises from 100 to 400 after one level, and the card shows it although there is no
    // gold left to pay it.
    EXPECT_THAT(Shown(Card(3).costText), HasSubstr("400"));
}

TEST_F(ScreensTest, ClosingSavesTheProgressAndTheNextRunStartsStrongerEvenMidFeedback) {
    Start({{"Gold", 650}});
    DieAndRetry();
    Tap(*Card(0).button);  // Vitality 1: 100
    // Follows the first purchase with no wait: the delay that stops a double tap on one button
    // does not hold off another card. 650 - 100 - 100 leaves the 450 checked below.
    Tap(*Card(2).button);  // Greed 1: 100
    ASSERT_TRUE(Card(2).purchaseFeedbacks->IsPlaying());
    const engine::Ref<PlayerController> fallen(Warrior());

    // Straight on, while the last purchase still swells its card and chimes.
    Tap(*Shop().closeButton);
    // Both halves matter. The old warrior must be gone and a new one in place, or Warrior() below
    // could still mean the one who died.
    ASSERT_TRUE(StepUntil([&] { return !fallen && PlayerController::i; }, 1));
    rt->Steps(2);
    const std::pair<const char*, int> saved[] = {
        {"MaxHealth", 1}, {"Damage", 0}, {"GoldDrop", 1}, {"PowerUpFrequency", 0}, {"Gold", 450}};
    // The fallback of -1 tells a level saved as 0, such as Damage, from a key that was not saved
    // at all.
    for (const auto& [key, value] : saved)
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), value) << key;

    PlayerController& next = Warrior();
    EXPECT_EQ(next.maxHealthLevel.level, 1);
    EXPECT_EQ(next.goldDrop.level, 1);
    EXPECT_EQ(next.Gold(), 450);
    // One level adds 1 to the base health of 10.
    EXPECT_FLOAT_EQ(next.MaxHealth(), 11);
    EXPECT_FLOAT_EQ(next.Health(), 11) << "the run starts with the bought health";
    EXPECT_EQ(next.goldDrop.GetGoldAmount(), 40) << "and coins worth more";
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_TRUE(engine::Physics::autoSimulation());
    EXPECT_FALSE(Shop().IsActive);
    EXPECT_FALSE(EndScreen().IsOpen());
}

// --- A window that changes size ---

struct ResizeCase {
    int width, height;
};

TEST_F(ScreensTest, AScreenOpenWhileTheWindowChangesSizeStaysWholeAndPressable) {
    Start({{"Gold", 3000}});
    PlayerController& w = Warrior();
    PowerUp* offer[] = {&w.lightningStrike, &w.spinDashPowerUp};
    Powerups().Open(offer);
    rt->Step();
    engine::Screen::SetResolution(1280, 720);
    rt->Steps(2);
    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(OnScreen(PowerupCard(k).transform())) << "card " << k;
    // Tap works out the card's middle from its present corners, so it follows the new layout.
    // Choosing the card also closes the screen, which clears the way for the shop below.
    Tap(PowerupCard(1));
    EXPECT_TRUE(w.spinDashPowerUp.enabled);
    engine::Screen::SetResolution(720, 1280);
    rt->Steps(2);

    DieAndRetry();
    // Counts the one purchase made at each size. Four levels cost 100 + 400 + 900 + 1600, which is
    // exactly the 3000 gold stored at the start.
    int level = 0;
    for (const ResizeCase size : {ResizeCase{1280, 720}, ResizeCase{1080, 2340},
                                  ResizeCase{600, 800}, ResizeCase{720, 1280}}) {
        engine::Screen::SetResolution(size.width, size.height);
        rt->Steps(2);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(OnScreen(Card(k).transform())) << at << " card " << k;
        EXPECT_TRUE(OnScreen(Shop().closeButton->transform())) << at;
        Tap(*Card(1).button);
        EXPECT_EQ(w.damageUp.level, ++level) << at << ": the button is where it is drawn";
        // Lets the button's delay after a press run out, so that the tap at the next size counts.
        rt->StepSeconds(0.6);
    }
    EXPECT_TRUE(Shop().IsActive);
}

// --- The HUD's kit widgets ---

TEST_F(ScreensTest, TheHudTrailsLostHealthAndSwellsTheGoldAsItRises) {
    Start();
    PlayerController& w = Warrior();
    auto* trail = Ui().GetComponentInChildren<Quillmere::Fillbar>();
    ASSERT_NE(trail, nullptr);
    // 4 of 10 health is lost, so the bar drops to 0.6 at once, while after a single frame the
    // trail must still stand above 0.9.
    w.TakeDamage(4);
    rt->Step();
    const float health = Ui().healthBar->image->fillAmount();
    EXPECT_FLOAT_EQ(health, 0.6f);
    EXPECT_GT(trail->fill->fillAmount(), health + 0.3f) << "the trail still shows what was lost";
    ASSERT_TRUE(StepUntil([&] { return !trail->IsAnimating(); }, 1));
    EXPECT_NEAR(trail->fill->fillAmount(), health, 1e-4f);

    auto* gold = Ui().goldCounter->GetComponent<engine::FeedbackPlayer>();
    ASSERT_NE(gold, nullptr);
    w.AddGold();
    EXPECT_TRUE(gold->IsPlaying()) << "more gold";
    // The swell from the coin has to end first; otherwise IsPlaying could not show that spending
    // starts none. The coin's 10 less 5 leaves the 5 on the counter.
    rt->StepSeconds(1);
    w.TryTakeGold(5);
    EXPECT_FALSE(gold->IsPlaying()) << "spending is no news";
    EXPECT_EQ(Ui().goldCounter->text(), "5");
}

}  // namespace
}  // namespace fighttest
