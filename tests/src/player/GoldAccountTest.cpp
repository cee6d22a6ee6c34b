// The warrior's gold, upgrades and power-ups as the shop, the spawner and the coins use them,
// and what comes back from the preferences when a run starts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/player/PlayerController.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::PlayerPrefs;

// A test stores the preferences it needs first and calls Warrior() afterwards, because the
// component reads them during its first frame. Each test has its own temporary directory, so
// levels and gold saved by one do not reach the next.
struct GoldAccountTest : ::testing::Test {
    quill::test::TempDir dir;
    engine::Runtime rt;
    PlayerController* warrior = nullptr;
    std::vector<int> goldEvents;

    GoldAccountTest() {
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.str());
    }
    // The body runs before the members are destroyed, so the preferences are closed while the
    // directory that holds them still exists.
    ~GoldAccountTest() override { PlayerPrefs::Close(); }

    // A warrior that starts its first frame with what the preferences hold.
    PlayerController& Warrior() {
        warrior = &engine::GameObject::Create("warrior").AddComponent<PlayerController>();
        // The listener is attached before the first frame and the record is emptied after it.
        // Whatever the start itself raises is dropped, and a test sees just the changes it makes.
        warrior->onGoldChanged.AddListener([this](int gold) { goldEvents.push_back(gold); });
        rt.Step();
        goldEvents.clear();
        return *warrior;
    }
};

TEST_F(GoldAccountTest, TakingGoldNeedsTheWholeAmount) {
    PlayerPrefs::SetInt("Gold", 99);
    PlayerController& w = Warrior();
    EXPECT_FALSE(w.HasEnoughGold(100));
    EXPECT_FALSE(w.TryTakeGold(100));
    EXPECT_EQ(w.Gold(), 99);
    EXPECT_THAT(goldEvents, ::testing::IsEmpty()) << "a refused purchase changes nothing";

    // The coin adds 10 to the 99 loaded, so 109 can be taken to the last piece. Both changes raise
    // the event with the new total, not the difference: 109, then 0.
    w.AddGold();  // one coin at gold-drop level 0
    EXPECT_TRUE(w.TryTakeGold(109));
    EXPECT_EQ(w.Gold(), 0);
    EXPECT_THAT(goldEvents, ::testing::ElementsAre(109, 0));
}

TEST_F(GoldAccountTest, ACoinIsWorthTheGoldDropLevelAtPickUp) {
    // A coin pays 10 × (level + 1)²: 90 at level 2. Enable() raises the level to 3, so the next
    // coin pays 160, and the gold already held is not revalued.
    PlayerPrefs::SetInt("GoldDrop", 2);
    PlayerController& w = Warrior();
    w.AddGold();
    EXPECT_EQ(w.Gold(), 90);
    w.goldDrop.Enable();
    w.AddGold();
    EXPECT_EQ(w.Gold(), 90 + 160);
}

TEST_F(GoldAccountTest, PreferencesOutOfRangeGiveAPlayableRun) {
    PlayerPrefs::SetInt("MaxHealth", -5);
    // Levels are brought into range on loading: -5 becomes 0 and leaves the upgrade disabled,
    // while 1'000'000 becomes the maximum of 10. At 0.1 damage a level that adds 1, so a hit of 1
    // does 2.
    PlayerPrefs::SetInt("Damage", 1'000'000);
    PlayerPrefs::SetInt("Gold", std::numeric_limits<int>::max() - 5);
    PlayerController& w = Warrior();
    EXPECT_EQ(w.maxHealthLevel.level, 0);
    EXPECT_FALSE(w.maxHealthLevel.enabled);
    EXPECT_FLOAT_EQ(w.MaxHealth(), 10);
    EXPECT_FLOAT_EQ(w.Health(), 10) << "a damaged level must not start the run dead";
    EXPECT_EQ(w.damageUp.level, w.damageUp.maxLevel);
    EXPECT_FLOAT_EQ(w.GetDamage(1), 2);

    // Five below the top, a coin of 10 would overflow by 5, so the total is held at the largest
    // int.
    w.AddGold();
    EXPECT_EQ(w.Gold(), std::numeric_limits<int>::max()) << "the sum stops at the top, never wraps";

    PlayerPrefs::SetInt("Gold", -40);
    // Calling this again reloads the stored values into the running warrior, and negative gold
    // comes back as 0.
    w.InitializeUpgradablePowerUps();
    EXPECT_EQ(w.Gold(), 0);
}

TEST_F(GoldAccountTest, SavingWritesTheFourLevelsAndTheGold) {
    PlayerController& w = Warrior();
    w.maxHealthLevel.level = 1;
    w.damageUp.level = 2;
    w.goldDrop.level = 3;
    w.powerUpFrequency.level = 4;
    w.SetGold(250);
    // Pausing is what writes here: the levels and the gold were changed in memory alone until this
    // call.
    engine::Application::NotifyPause(true);
    EXPECT_EQ(PlayerPrefs::GetInt("MaxHealth"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Damage"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("GoldDrop"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("PowerUpFrequency"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 250);

    // The 5 stays in memory, so the stored 250 shows that resuming did not save. Quitting then
    // stores both the 5 and the new damage level.
    w.SetGold(5);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 250) << "resuming writes nothing";
    w.damageUp.level = 3;
    engine::Application::NotifyQuitting();
    EXPECT_EQ(PlayerPrefs::GetInt("Damage"), 3) << "quitting writes them again";
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 5);
}

TEST_F(GoldAccountTest, BuyingMaxHealthFillsWhatItAddsAndHealingStopsAtTheTop) {
    PlayerController& w = Warrior();
    // Level 1 raises the maximum from 10 to 11 and health rises with it, so a full bar stays full.
    w.maxHealthLevel.Enable();
    EXPECT_FLOAT_EQ(w.MaxHealth(), 11);
    EXPECT_FLOAT_EQ(w.Health(), 11);

    // Setting the level directly brings the maximum back to 10, since it is worked out from the
    // level. Healing then adds 20 % of that maximum, not of current health: 9 + 2 is cut to 10,
    // and 5 + 2 gives 7.
    w.maxHealthLevel.level = 0;
    w.SetHealth(9);
    w.heal.Enable();
    EXPECT_FLOAT_EQ(w.Health(), 10) << "20 % of 10 on top of 9 stops at the maximum";
    w.SetHealth(5);
    w.heal.Enable();
    EXPECT_FLOAT_EQ(w.Health(), 7);
}

TEST_F(GoldAccountTest, HealthAndStaminaChangesRaiseTheirFractionsUnclamped) {
    PlayerController& w = Warrior();
    std::vector<float> health, stamina;
    w.onHealthChanged.AddListener([&](float f) { health.push_back(f); });
    w.onStaminaChanged.AddListener([&](float f) { stamina.push_back(f); });

    // The cap applies before the event, so 15 is stored as 10 and raises 1.0. Damage of 12 then
    // leaves -2 and raises -0.2, so listeners must cope with a negative fraction.
    w.SetHealth(15);
    EXPECT_FLOAT_EQ(w.Health(), 10) << "never above the maximum";
    w.TakeDamage(12);
    EXPECT_FLOAT_EQ(w.Health(), -2) << "no lower bound";
    EXPECT_TRUE(w.IsDead());
    EXPECT_THAT(health, ::testing::ElementsAre(1.0f, -0.2f));

    // Unlike health, stamina has no cap here: 10.5 raises 1.05, and listeners must also cope with
    // a fraction above 1.
    w.SetStamina(10.5f);
    EXPECT_FLOAT_EQ(w.Stamina(), 10.5f) << "stored as it is";
    w.powerUpFrequency.Enable();
    EXPECT_EQ(w.powerUpFrequency.level, 1);
    EXPECT_THAT(stamina, ::testing::ElementsAre(1.05f, 1.05f))
        << "a frequency purchase raises the stamina event with the fraction as it stands";
}

TEST_F(GoldAccountTest, EndAutoAttackGoesBackToIdleOnlyFromAnAutoAttackAndLogsTheState) {
    PlayerController& w = Warrior();
    std::vector<std::string> lines;
    const auto id = engine::Debug::AddListener(
        [&](const engine::LogEntry& entry) { lines.push_back(entry.message); });
    // Writing the field directly logs nothing, and neither does a call that leaves Dodging alone.
    // The one expected line therefore comes from the change to Idle.
    w.state = PlayerController::StateType::Dodging;
    w.EndAutoAttack();
    EXPECT_EQ(w.state, PlayerController::StateType::Dodging);
    w.state = PlayerController::StateType::AutoAttack;
    w.EndAutoAttack();
    // The listener holds a reference to the local list, so it has to be removed before the test
    // returns.
    engine::Debug::RemoveListener(id);
    EXPECT_EQ(w.state, PlayerController::StateType::Idle);
    EXPECT_THAT(lines, ::testing::ElementsAre("State set to: Idle"));
}

TEST_F(GoldAccountTest, UniquePowerUpsLeaveTheOfferOnceTaken) {
    PlayerController& w = Warrior();
    // A power-up leaves the offer when it is both unique and enabled. The axe meets both
    // conditions after Enable(); the rage is unique but not taken, and heal is taken but not
    // unique, so those two stay, in the same order.
    w.warriorAxe.unique = true;
    w.berserkerRage.unique = true;
    w.heal.unique = false;
    EXPECT_THAT(w.AllowedPowerUps(),
                ::testing::ElementsAre(&w.lightningStrike, &w.berserkerRage, &w.warriorAxe,
                                       &w.spinDashPowerUp, &w.heal));
    w.warriorAxe.Enable();
    w.heal.Enable();
    EXPECT_THAT(w.AllowedPowerUps(), ::testing::ElementsAre(&w.lightningStrike, &w.berserkerRage,
                                                            &w.spinDashPowerUp, &w.heal));
    EXPECT_THAT(w.Upgradable(), ::testing::ElementsAre(&w.maxHealthLevel, &w.damageUp, &w.goldDrop,
                                                       &w.powerUpFrequency));
}

TEST_F(GoldAccountTest, BonusesAddToEveryHit) {
    PlayerController& w = Warrior();
    EXPECT_FLOAT_EQ(w.GetDamage(4), 4);
    w.lightningStrike.Enable();
    w.damageUp.level = 3;
    // The bonuses are added to the hit, not multiplied: 4, plus 3 from the lightning strike, plus
    // 0.1 for each of three damage levels.
    EXPECT_FLOAT_EQ(w.GetDamage(4), 4 + 3 + 0.3f);
}

TEST_F(GoldAccountTest, TheAxeGrowsTheRingFromItsOwnScaleEveryTime) {
    auto& ring = engine::GameObject::Create("ring");
    ring.transform().SetLocalScale({2, 1, 2});
    auto& hitbox = engine::GameObject::Create("hitbox");
    PlayerController& w = Warrior();
    w.warriorAxe.attackRangeIndicator = ring.transform();
    w.warriorAxe.hitboxes = {&hitbox};
    w.warriorAxe.Enable();
    // A second Enable() must not double the doubled size. The ring goes from (2, 1, 2) to (4, 2,
    // 4) and stays there, where scaling the current size would give (8, 4, 8).
    w.warriorAxe.Enable();
    EXPECT_EQ(ring.transform().localScale(), engine::Vector3(4, 2, 4));
    EXPECT_EQ(hitbox.transform().localScale(), engine::Vector3(2, 2, 2));
    // Disabling puts back the starting scales, and a later Enable() doubles those again, so
    // repeated switching does not make the sizes drift.
    w.warriorAxe.Disable();
    w.warriorAxe.Enable();
    EXPECT_EQ(ring.transform().localScale(), engine::Vector3(4, 2, 4));
    w.warriorAxe.Disable();
    EXPECT_EQ(ring.transform().localScale(), engine::Vector3(2, 1, 2));
    EXPECT_EQ(hitbox.transform().localScale(), engine::Vector3::one);
}

}  // namespace
