// A gold coin on its own: it lies still through its pick-up delay, waits for the warrior to come
// within follow range, then flies after it however far it runs, slower the nearer it is, and
// pays one coin's worth when the warrior is within pick-up range.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/player/Gold.h"
#include "src/player/PlayerController.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Vector3;

struct CoinTest : ::testing::Test {
    quill::test::TempDir dir;
    engine::Runtime rt;
    PlayerController* warrior = nullptr;
    engine::Ref<Gold> coin;

    CoinTest() {
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.str());
        warrior = &engine::GameObject::Create("warrior").AddComponent<PlayerController>();
        engine::GameObject& go = engine::GameObject::Create("coin");
        go.transform().SetPosition({0, 0, 20});
        coin = &go.AddComponent<Gold>();
        rt.Step();
    }
    ~CoinTest() override { engine::PlayerPrefs::Close(); }

    void PutWarrior(Vector3 at) { warrior->transform().SetPosition(at); }
    Vector3 CoinAt() const { return coin->transform().position(); }
};

TEST_F(CoinTest, AFarCoinWaitsForTheWarriorThenFollowsItEvenWhenItRunsAway) {
    rt.StepSeconds(coin->pickupDelay + 1);
    EXPECT_FALSE(coin->IsFollowing());
    EXPECT_EQ(CoinAt(), Vector3(0, 0, 20)) << "20 units away it never moves";

    PutWarrior({0, 0, 10.5f});
    rt.Step();
    ASSERT_TRUE(coin->IsFollowing()) << "within 10 units it latches";
    EXPECT_EQ(CoinAt(), Vector3(0, 0, 20)) << "and starts moving from the next frame on";

    PutWarrior({0, 0, -30});
    const float before = CoinAt().z;
    rt.Steps(30);
    EXPECT_TRUE(coin->IsFollowing());
    // Far off it flies at the top of its speed range.
    EXPECT_NEAR(before - CoinAt().z, coin->speedRange.max * 30 * engine::Time::deltaTime(), 1e-3f);
    EXPECT_EQ(warrior->Gold(), 0);
}

TEST_F(CoinTest, ANearCoinSlowsAndPaysOneCoinsWorthAtPickUp) {
    PutWarrior({0, 0, 19});
    rt.StepSeconds(coin->pickupDelay - 0.2);
    ASSERT_TRUE(coin) << "within pick-up range, but still in its delay";
    EXPECT_EQ(warrior->Gold(), 0);

    PutWarrior({0, 0, 17});
    rt.StepSeconds(0.3);  // past the delay, then a little following
    ASSERT_TRUE(coin);
    ASSERT_TRUE(coin->IsFollowing());
    // Near, it slows: speed from the range at distance / followRange.
    const float before = CoinAt().z;
    const float d = before - 17;
    ASSERT_LT(d, 3);
    rt.Step();
    EXPECT_NEAR(before - CoinAt().z,
                coin->speedRange.Lerp(d / coin->followRange) * engine::Time::deltaTime(), 1e-4f);
    EXPECT_LT(before - CoinAt().z, coin->speedRange.Lerp(0.3f) * engine::Time::deltaTime())
        << "slower than where it started following, 3 units off";
    ASSERT_TRUE(rt.StepUntil([&] { return !coin; }, 120));
    EXPECT_EQ(warrior->Gold(), warrior->goldDrop.GetGoldAmount());
}

}  // namespace
