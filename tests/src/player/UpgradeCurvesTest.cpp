// The prices, gold amounts and power-up frequencies the upgrades give level by level, and the
// general cost curves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "src/player/AdvCompoundInterestData.h"
#include "src/player/CompoundInterest.h"
#include "src/player/DamageUp.h"
#include "src/player/GoldDropPowerUp.h"
#include "src/player/IncrementalCost.h"
#include "src/player/PowerUpFrequency.h"

namespace {

// One row of expected values for upgrades with default settings at a given level.
struct LevelRow {
    int level;
    int price;  // of the next level
    int goldPerCoin;
    float damageBonus;  // amount × level
};

TEST(UpgradeCurves, TheDefaultTablesLevelByLevel) {
    // Price is 100 × (level + 1)² and gold per coin is 10 × (level + 1)², so level 5 gives 3600
    // and 360. Level 10 still has a price, 12100, although it can no longer be upgraded: GetCost()
    // does not look at the maximum.
    const LevelRow rows[] = {
        {0, 100, 10, 0.0f},   {1, 400, 40, 0.1f},     {2, 900, 90, 0.2f},
        {5, 3600, 360, 0.5f}, {9, 10000, 1000, 0.9f}, {10, 12100, 1210, 1.0f},
    };
    for (const LevelRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "level " << row.level);
        // Fresh objects in every round keep the default base amounts and exponents under test,
        // with nothing but the level changed.
        DamageUp damage;
        damage.level = row.level;
        GoldDropPowerUp gold;
        gold.level = row.level;
        EXPECT_EQ(damage.GetCost(), row.price);
        EXPECT_EQ(gold.GetGoldAmount(), row.goldPerCoin);
        EXPECT_FLOAT_EQ(damage.GetMultiplier(), row.damageBonus);
        EXPECT_EQ(damage.CanUpgrade(), row.level < 10)
            << "level 10 is the last one that can be bought";
    }
}

TEST(UpgradeCurves, HalvesRoundToTheEvenNeighbour) {
    DamageUp cost;
    cost.baseCost = 5;
    // A negative exponent turns the growth into a division, which is an easy way to reach exact
    // halves. 2.5 becomes 2 and 0.5 becomes 0, where rounding halves up would give 3 and 1.
    cost.exponent = -1;  // 5 / (level + 1)
    EXPECT_EQ(cost.GetCost(0), 5);
    EXPECT_EQ(cost.GetCost(1), 2) << "2.5";
    EXPECT_EQ(cost.GetCost(3), 1) << "1.25";
    EXPECT_EQ(cost.GetCost(9), 0) << "0.5";

    GoldDropPowerUp gold;
    gold.goldBaseAmount = 7;
    gold.goldExponent = -1;
    // Here the even neighbour lies above, so 3.5 becomes 4. With the cases before, that rules out
    // plain truncation as well as rounding halves up.
    EXPECT_EQ(gold.GetGoldAmount(1), 4) << "3.5";
    EXPECT_EQ(gold.GetGoldAmount(3), 2) << "1.75";
}

TEST(UpgradeCurves, EnablingRaisesTheLevelWithoutCheckingTheMaximum) {
    DamageUp damage;
    damage.level = 10;
    // Enable() goes from 10 to 11 without complaint, so a caller that wants to respect the maximum
    // has to ask CanUpgrade() first.
    damage.Enable();
    EXPECT_EQ(damage.level, 11);
    EXPECT_TRUE(damage.enabled);
    EXPECT_FALSE(damage.CanUpgrade());
}

TEST(UpgradeCurves, ThePriceOfAnAbsurdLevelSaturatesInsteadOfWrapping) {
    DamageUp damage;
    // At this level even level + 1 does not fit an int, and the price would be about 4.6 × 10²⁰.
    // The result has to be capped before it is turned into an int.
    EXPECT_EQ(damage.GetCost(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    GoldDropPowerUp gold;
    EXPECT_EQ(gold.GetGoldAmount(1'000'000), std::numeric_limits<int>::max());
}

TEST(UpgradeCurves, PowerUpFrequencyNeverFallsBelowOneWave) {
    PowerUpFrequency frequency;
    // The waves are 3 - round(amount × level), held at 1 or more. Level 2 gives 3 - 1 = 2, while
    // level 10 would give 3 - 5 = -2 and is raised to 1. Level 1 is the row that shows halves
    // going to the even side: rounding 0.5 up would give 2 waves.
    frequency.amount = 0.5f;
    const struct {
        int level;
        int waves;  // out of 3
    } cases[] = {{0, 3},
                 {1, 3} /* round(0.5) = 0 */,
                 {2, 2},
                 {3, 1} /* round(1.5) = 2 */,
                 {5, 1} /* round(2.5) = 2 */,
                 {10, 1},
                 {1000, 1}};
    for (const auto& c : cases) {
        frequency.level = c.level;
        EXPECT_EQ(frequency.GetPowerUpFrequency(3), c.waves) << "level " << c.level;
    }
}

TEST(UpgradeCurves, TestWritesOneLinePerBuyableLevel) {
    std::vector<std::string> lines;
    const auto id = engine::Debug::AddListener(
        [&](const engine::LogEntry& entry) { lines.push_back(entry.message); });
    DamageUp damage;
    damage.maxLevel = 3;
    // The lines run from level 0 to maxLevel - 1, the levels from which one can still buy: three
    // prices for a maximum of 3, then two gold amounts for a maximum of 2.
    damage.Test();
    GoldDropPowerUp gold;
    gold.maxLevel = 2;
    gold.TestGold();
    engine::Debug::RemoveListener(id);
    EXPECT_THAT(lines, ::testing::ElementsAre("0 : 100", "1 : 400", "2 : 900", "0 : 10", "1 : 40"));
}

TEST(CostCurves, CompoundInterestOnWholeAmountsRoundsAndRefusesWhatDoesNotFit) {
    // The formula is amount × (floor + rate / times)^(times × periods). Here that is 1000 × (1 +
    // 0.05 / 12)^120.
    EXPECT_NEAR(CompoundInterest::Calculate(1000.0, 0.05, 12, 10, 1), 1647.0095, 1e-4);
    EXPECT_EQ(CompoundInterest::Calculate(std::uint64_t{1000}, 0.05, 12, 10, 1), 1647u);
    EXPECT_EQ(CompoundInterest::Calculate(std::uint64_t{5}, 0.5, 1, -1, 0), 10u) << "5 / 0.5";
    // Growing by (1 + 1)² asks for four times the largest value, which must throw instead of
    // wrapping. The next call gives 1 × (1 - 3) = -2, which an unsigned result cannot hold.
    EXPECT_THROW(CompoundInterest::Calculate(std::numeric_limits<std::uint64_t>::max(), 1, 1, 2, 1),
                 std::overflow_error);
    EXPECT_THROW(CompoundInterest::Calculate(std::uint64_t{1}, -3, 1, 1, 1), std::overflow_error)
        << "a negative result does not fit either";
}

TEST(CostCurves, EachRecordGrowsByItsOwnFactor) {
    BasicCompoundInterestData basic;
    basic.base = 3;
    basic.interestRate = 0.5;
    EXPECT_DOUBLE_EQ(basic.Calculate(2), 3 * 1.5 * 1.5);

    CompoundInterestData monthly;
    monthly.base = 2;
    monthly.interestRate = 1;
    monthly.timesPerThing = 2;
    // The factor is 1 + 1 / 2 = 1.5, and two steps per unit apply it twice in Calculate(1), giving
    // 4.5.
    EXPECT_DOUBLE_EQ(monthly.Body(), 1.5);
    EXPECT_DOUBLE_EQ(monthly.Calculate(1), 2 * 1.5 * 1.5);

    AdvCompoundInterestData floored;
    floored.base = 2;
    floored.interestRate = 3;
    floored.timesPerThing = 1;
    floored.interestFloor = 0;
    // Calling through the base reference shows that the override is used: with a floor of 0 the
    // factor is 3 and the result 18, where the base's floor of 1 would give 4 and 32.
    const CompoundInterestData& asBase = floored;
    EXPECT_DOUBLE_EQ(asBase.Calculate(2), 2 * 3 * 3) << "the record's own factor, through its base";
    EXPECT_DOUBLE_EQ(CompoundInterest::Calculate(asBase, 2), 18);

    IncrementalCost doubling;
    EXPECT_DOUBLE_EQ(doubling.GetCost(0), 1);
    EXPECT_DOUBLE_EQ(doubling.GetCost(10), 1024);
    EXPECT_EQ(doubling.maxLevel, 25);
}

}  // namespace
