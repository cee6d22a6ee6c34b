// The fight in the real game scene, played through the input path: swipes are mouse drags, key
// presses and stick flicks that the warrior's swipe detector reports, and time passes in
// simulated frames.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/input/SwipeDetector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/UIController.h"
#include "src/player/Gold.h"
#include "src/ui/UI_Damage.h"
#include "src/ui/UI_DamageNumbers.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_Fillbar.h"
#include "src/ui/UI_HealthBars.h"
#include "src/ui/UI_StaminaBar.h"
#include "src/ui/UI_WorldFillbar.h"
#include "src/ui/UI_WorldSpace.h"
#include "tests/content/game/FightScene.h"

namespace fighttest {
namespace {

using State = PlayerController::StateType;

// Joins the gtest fixture with the booted scene, so a test calls `Swipe`, `PlaceEnemy` or `rt`
// directly. Each test gets its own instance, hence a fresh runtime: tuning that one test changes
// on the warrior does not reach the next.
struct FightTest : ::testing::Test, FightScene {
    void SetUp() override {
        Boot();
        // Has to follow `Boot`, which creates the warrior it changes. A swing now costs twice the
        // full stamina, so standing still deals no blows. Tests about auto-attacks undo this by
        // setting `staminaCost` to 0.5.
        NoSwings();
    }
    void TearDown() override { Shutdown(); }

    // Reads the physics body, the same object `PlaceWarrior` moves, so start and end positions are
    // compared on one source.
    Vector3 WarriorAt() const { return Warrior().body->position(); }

    // Steps physics step by physics step until `done`, calling `each` after every frame.
    void Watch(double seconds, const std::function<void()>& each) {
        // The limit is simulated time, so a slow machine watches as many frames as a fast one: at
        // 60 frames a second, 1.2 seconds gives about 72 calls of `each`.
        const double end = Now() + seconds;
        while (Now() < end) {
            rt->Step();
            each();
        }
    }
};

// --- Dodge ---

struct InputWay {
    // Becomes the suffix of the generated test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Must step the frame in which the input is held, because the test checks the state right
    // after the call. It takes the scene as a parameter since the lambdas are written outside the
    // fixture.
    std::function<void(FightScene&)> swipeUp;
};

class DodgeByEveryInput : public FightTest, public ::testing::WithParamInterface<InputWay> {};

// With the spawner gone and no enemy placed, nothing can draw a dash, so the swipe must fall
// through to the dodge whichever device it came from.
TEST_P(DodgeByEveryInput, ADodgeMovesUpTheArenaAndMakesTheWarriorImmuneForItsLength) {
    PlaceWarrior({0, 0, -4});
    PlayerController& w = Warrior();
    GetParam().swipeUp(*this);
    ASSERT_EQ(w.state, State::Dodging) << "nothing to dash at: the swipe dodges";
    EXPECT_FLOAT_EQ(w.Stamina(), w.maxStamina - w.dodge.staminaCost);

    // Sent while the dodge is still running. It also sets up the check after the dodge: if this
    // ignored hit had started the invulnerability period, the next one would be lost.
    w.TakeDamage(3);
    EXPECT_FLOAT_EQ(w.Health(), w.MaxHealth()) << "a dodge ignores every hit";
    ASSERT_TRUE(StepUntil([&] { return w.state == State::Idle; }, 1));
    const Vector3 end = WarriorAt();
    EXPECT_NEAR(end.z, -4 + w.dodge.movementDistance, 1e-3f)
        << "a swipe up the screen runs along +z";
    EXPECT_NEAR(end.x, 0, 1e-3f);

    // No frame is stepped from here to the end of the test. The health bar must therefore follow
    // the hit itself, not a later update, and the second hit of 3 lands at the same instant as the
    // first.
    w.TakeDamage(3);
    EXPECT_FLOAT_EQ(w.Health(), w.MaxHealth() - 3) << "the ignored hit started no invulnerability";
    const auto* healthBar = Controller().uiController->healthBar.get();
    EXPECT_FLOAT_EQ(healthBar->image->fillAmount(), (w.MaxHealth() - 3) / w.MaxHealth());
    w.TakeDamage(3);
    EXPECT_FLOAT_EQ(w.Health(), w.MaxHealth() - 3) << "still invulnerable from the last hit";
}

// Runs the one test body three times, once per input device. The last argument names the runs
// after `InputWay::name` instead of an index.
INSTANTIATE_TEST_SUITE_P(Fight, DodgeByEveryInput,
                         ::testing::Values(InputWay{"MouseDrag",
                                                    [](FightScene& s) {
                                                        // Starts at the middle of the 720 by 1280 screen, so
                                                        // the pointer goes from y = 640 to y = 840 and stays
                                                        // on screen.
                                                        s.Swipe({0, 200});
                                                    }},
                                           InputWay{"ArrowKey",
                                                    [](FightScene& s) {
                                                        engine::InputSource::PressKey(
                                                            engine::KeyCode::UpArrow);
                                                        // The key has to be down during a step to be
                                                        // noticed. The release after it is picked up by
                                                        // whichever frame the test steps next.
                                                        s.rt->Step();
                                                        engine::InputSource::ReleaseKey(
                                                            engine::KeyCode::UpArrow);
                                                    }},
                                           InputWay{"StickFlick",
                                                    [](FightScene& s) {
                                                        engine::InputSource::SetAxis("Vertical", 1);
                                                        s.rt->Step();
                                                        // Back to the centre, so that the frames that follow
                                                        // do not see a stick still held up.
                                                        engine::InputSource::SetAxis("Vertical", 0);
                                                    }}),
                         [](const auto& tp) { return tp.param.name; });

// Starting at x = 5, the warrior has 2 units to the wall's face, less its own radius. The check
// relies on the dodge being longer than that, so that the wall ends it and not the distance.
TEST_F(FightTest, ADodgeStopsARadiusShortOfAWall) {
    PlaceWarrior({5, 0, 0}, Vector3::right);
    Swipe({200, 0});
    ASSERT_TRUE(StepUntil([&] { return Warrior().state == State::Idle; }, 1));
    EXPECT_NEAR(WarriorAt().x, 7 - PlayerController::PLAYER_RADIUS, 1e-3f)
        << "the east wall's face is at x = 7";
}

// --- Dash attack ---

TEST_F(FightTest, ADashThroughThreeEnemiesHitsEachOnceWithLessKnockBackTimeForEachLater) {
    PlaceWarrior({0, 0, -7});
    // The enemies stand 1.6, 2.8 and 4.0 units ahead of the warrior, in the order the dash meets
    // them. Index k in the checks below is that order.
    std::vector<SentinelEnemy*> line = {&PlaceEnemy({0, 0, -5.4f}), &PlaceEnemy({0, 0, -4.2f}),
                                        &PlaceEnemy({0, 0, -3.0f})};
    // Counts health changes instead of comparing health alone, so a second hit shows up as a count
    // of 2. The listeners hold a reference to this vector and a copy of their own k.
    std::vector<int> hits(3, 0);
    for (int k = 0; k < 3; ++k)
        line[k]->onHealthChanged.AddListener([&hits, k](float) { ++hits[k]; });
    PlayerController& w = Warrior();
    // Taken through `GetDamage`, as the warrior's upgrades may alter the base value, and before
    // the dash, so the expectation is fixed in advance.
    const float dashDamage = w.GetDamage(w.dashAttack.damage);

    Swipe({0, 200});
    ASSERT_EQ(w.state, State::DashAttack);
    EXPECT_FLOAT_EQ(w.Stamina(), w.maxStamina - w.dashAttack.staminaCost);

    // Each enemy's knock-back runs from its hit until it stands still again.
    std::vector<double> hitAt(3, -1), stillFrom(3, -1);
    std::vector<Vector3> last(3);
    for (int k = 0; k < 3; ++k)
        last[k] = line[k]->BodyPosition();
    Watch(1.2, [&] {
        for (int k = 0; k < 3; ++k) {
            const Vector3 p = line[k]->BodyPosition();
            // The -1 start value marks an enemy not hit yet, which keeps the time of the first
            // frame with lost health and ignores later ones.
            if (hitAt[k] < 0 && line[k]->Health() < line[k]->MaxHealth()) hitAt[k] = Now();
            // Overwritten in every frame that moves the body by more than 0.0001, so after the
            // watch it holds the last moving frame. Moved at 0.50 and 0.52 but not after, an enemy
            // keeps 0.52.
            if ((p - last[k]).magnitude() > 1e-4f) stillFrom[k] = Now();
            // Must come after the comparison above, or the distance moved would be zero in every
            // frame.
            last[k] = p;
        }
    });
    EXPECT_THAT(hits, ::testing::ElementsAre(1, 1, 1)) << "one hit each";
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(::testing::Message() << "enemy " << k);
        EXPECT_FLOAT_EQ(line[k]->Health(), line[k]->MaxHealth() - dashDamage);
        EXPECT_GT(line[k]->BodyPosition().z, last[k].z - 1e-3f);
        EXPECT_GT(line[k]->BodyPosition().z, -1.0f) << "knocked on past where the dash ends";
        ASSERT_GT(hitAt[k], 0);
    }
    // Equal times are allowed, since one frame of the dash may reach two enemies. The strict
    // comparisons are kept for the knock-back lengths below.
    EXPECT_LE(hitAt[0], hitAt[1]);
    EXPECT_LE(hitAt[1], hitAt[2]);
    // Last moving frame minus hit frame. The enemies later in the line are hit later in the dash,
    // so their knock-back has less time left to run.
    const double knock0 = stillFrom[0] - hitAt[0], knock1 = stillFrom[1] - hitAt[1],
                 knock2 = stillFrom[2] - hitAt[2];
    EXPECT_GT(knock0, knock1);
    EXPECT_GT(knock1, knock2);
    // The first knock-back may not outlast the dash by more than 0.05 seconds, three frames at 60
    // a second, which absorbs the rounding of both times to whole frames.
    EXPECT_LT(knock0, w.dashAttack.movementDuration + 0.05);
    EXPECT_NE(w.state, State::DashAttack);
    EXPECT_NEAR(WarriorAt().z, -7 + w.dashAttack.movementDistance, 1e-3f);

    // The hits show: each enemy's bar at half, and a number for each.
    UI_WorldSpace& world = *Controller().worldSpace;
    EXPECT_EQ(world.healthBars->ActiveCount(), 3);
    std::vector<UI_Damage*> numbers = engine::FindObjectsOfType<UI_Damage>();
    ASSERT_EQ(numbers.size(), 3u);
    // Which of the three numbers comes first does not matter: all the hits deal the same damage, 5
    // of the 10 health that `PlaceEnemy` gives by default.
    EXPECT_EQ(numbers[0]->damageText->text(), "-5");
}

TEST_F(FightTest, ADashAtAnEnemyByAWallEndsARadiusShortOfTheWallAndPinsTheEnemyThere) {
    PlaceWarrior({4, 0, 0}, Vector3::right);
    // Stands 1.4 ahead and 0.3 to the side, about 12 degrees off the swipe. The dash turns towards
    // it and so meets the wall at a slight angle.
    SentinelEnemy& enemy = PlaceEnemy({5.4f, 0, 0.3f});
    Swipe({200, 0});
    ASSERT_EQ(Warrior().state, State::DashAttack);
    ASSERT_TRUE(StepUntil([&] { return Warrior().state == State::Idle; }, 1));
    // Gives the knock-back time to finish before the enemy's place is compared with the warrior's.
    rt->StepSeconds(0.5);
    const float wallFace = 7;
    const Vector3 end = WarriorAt();
    // The tolerance grows with the sideways drift `end.z`, because a tilted approach does not
    // leave exactly one radius along x. A drift of 0.4 would allow 0.02 + 0.2 = 0.22.
    EXPECT_NEAR(end.x + PlayerController::PLAYER_RADIUS, wallFace, 0.02f + std::fabs(end.z) * 0.5f)
        << "the ray meets the wall within reach and the dash stops a radius short";
    EXPECT_LT(enemy.Health(), enemy.MaxHealth());
    // A hit that met a wall knocks the enemy to where the dash ended, not on into the wall.
    EXPECT_NEAR(enemy.BodyPosition().x, end.x, 1e-3f);
    EXPECT_NEAR(enemy.BodyPosition().z, end.z, 1e-3f);
}

TEST_F(FightTest, AnEnemyThatCannotBePushedStopsTheDashAndThoseHitBeforeIt) {
    PlaceWarrior({0, 0, -7});
    // The pushable enemy is 1.4 units ahead and the immovable one 2.8, so the dash has a
    // knock-back under way when it is stopped.
    SentinelEnemy& pushed = PlaceEnemy({0, 0, -5.6f});
    SentinelEnemy& wall = PlaceEnemy({0, 0, -4.2f}, /*pushable=*/false);
    PlayerController& w = Warrior();
    Swipe({0, 200});
    ASSERT_EQ(w.state, State::DashAttack);
    ASSERT_TRUE(StepUntil([&] { return w.state == State::Idle; }, 1));
    // The physics step of the stop still carries out the moves asked for in it.
    rt->Steps(3);
    // Both positions are recorded once the last requested moves are done. The 1.5 seconds that
    // follow would reveal a dash or a knock-back that was still running.
    const Vector3 stoppedAt = WarriorAt();
    const Vector3 pushedAt = pushed.BodyPosition();
    rt->StepSeconds(1.5);
    EXPECT_LT(WarriorAt().z, -4.2f) << "the dash ended against the enemy, well short of its end";
    EXPECT_NEAR((WarriorAt() - stoppedAt).magnitude(), 0, 1e-3f) << "and moved no more";
    EXPECT_LT(wall.Health(), wall.MaxHealth());
    EXPECT_NEAR(wall.BodyPosition().z, -4.2f, 1e-4f) << "it took the hit where it stood";
    EXPECT_LT(pushed.Health(), pushed.MaxHealth());
    EXPECT_NEAR((pushed.BodyPosition() - pushedAt).magnitude(), 0, 1e-3f)
        << "the enemy hit before it stopped its knock-back there";
    // In the test with three pushable enemies a full knock-back carries them beyond z = -1, so
    // staying below -2 shows this one was cut off.
    EXPECT_LT(pushed.BodyPosition().z, -2) << "far short of a full knock-back";
}

TEST_F(FightTest, ADeadEnemyFirstInTheDashZoneKeepsTheHitCheckFromThoseBehindIt) {
    PlaceWarrior({0, 0, -7});
    // The dead enemy is 4.9 units ahead and the living one 5.6, so the dash's zone reaches the
    // dead one first. That order is what the test depends on.
    SentinelEnemy& dead = PlaceEnemy({0, 0, -2.1f});
    SentinelEnemy& behind = PlaceEnemy({0, 0, -1.4f});
    // Far more than the 10 health it has, so one hit kills it whatever the damage rules take off.
    ASSERT_TRUE(dead.TryTakeDamage(1e6f));
    ASSERT_TRUE(dead.IsDead());
    PlayerController& w = Warrior();
    Swipe({0, 200});
    ASSERT_EQ(w.state, State::DashAttack) << "the enemy behind the dead one draws the dash";
    ASSERT_TRUE(StepUntil([&] { return w.state == State::Idle; }, 1));
    EXPECT_FLOAT_EQ(behind.Health(), behind.MaxHealth())
        << "every step of the dash stopped checking at the dead enemy";
    // Both stand in the zone where the dash ends, the dead one entered first.
    const auto& targets = w.dashAttack.trigger->targets;
    // The list keeps the order of entry, and the dead enemy's collider is still in it. The size is
    // asserted first because the next two lines index into it.
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets[0].get(), dead.GetComponent<engine::Collider>());
    EXPECT_EQ(targets[1].get(), behind.GetComponent<engine::Collider>());
}

TEST_F(FightTest, TooLittleStaminaForTheDashDodgesTowardsTheSwipeAndSaysSoOnce) {
    PlaceWarrior({0, 0, -6});
    // 25° off the swipe: a dash would turn to it, a dodge does not.
    const float off = 25 * engine::Mathf::Deg2Rad;
    // At distance 4 and 25 degrees this is about x = 1.69, z = -2.37: inside the 30 degrees the
    // aim allows on either side, so the swipe does ask for a dash.
    PlaceEnemy({4 * std::sin(off), 0, -6 + 4 * std::cos(off)});
    PlayerController& w = Warrior();
    // Half a point short of the dash while still enough for the dodge, so the swipe has to take
    // the fallback.
    w.SetStamina(w.dashAttack.staminaCost - 0.5f);
    int refused = 0;
    w.notEnoughStamina.AddListener([&] { ++refused; });
    Swipe({0, 200});
    EXPECT_EQ(w.state, State::Dodging);
    EXPECT_EQ(refused, 1);
    EXPECT_NEAR(w.Stamina(), w.dashAttack.staminaCost - 0.5f - w.dodge.staminaCost, 0.05f)
        << "give or take the recharge of the frame the finger went down";
    ASSERT_TRUE(StepUntil([&] { return w.state == State::Idle; }, 1));
    EXPECT_NEAR(WarriorAt().x, 0, 1e-3f) << "straight along the swipe";
    EXPECT_NEAR(WarriorAt().z, -6 + w.dodge.movementDistance, 1e-3f);

    // Must stay below the dodge's cost even after `Swipe` has stepped a frame with the button
    // down, in which stamina may recharge a little.
    w.SetStamina(w.dodge.staminaCost - 0.1f);
    const Vector3 before = WarriorAt();
    Swipe({0, 200});
    // The count runs on from the first swipe: 1 from before, then one refusal for the dash and one
    // for the dodge it falls back to, making 3.
    EXPECT_EQ(refused, 3) << "neither the dash nor the dodge could be paid";
    EXPECT_NE(w.state, State::Dodging);
    rt->StepSeconds(0.5);
    EXPECT_NEAR((WarriorAt() - before).magnitude(), 0, 1e-4f);
}

TEST_F(FightTest, AnActionCostingAllThatIsLeftRunsAndStaminaRefillsAfterItsDelay) {
    PlaceWarrior({0, 0, -4});
    PlayerController& w = Warrior();
    // Exactly the cost, so the check for enough stamina has to accept equality and leave the pool
    // at 0.
    w.SetStamina(w.dodge.staminaCost);
    Swipe({0, 200});
    EXPECT_EQ(w.state, State::Dodging);
    EXPECT_NEAR(w.Stamina(), 0, 0.05f);
    EXPECT_FALSE(w.CanChargeStamina()) << "the dodge holds the recharge back";
    // Stops about three frames before the delay runs out. Stamina still near 0 shows that the wait
    // is kept in full and not merely begun.
    rt->StepSeconds(w.dodge.staminaRechargeDelay - 0.05);
    EXPECT_NEAR(w.Stamina(), 0, 0.05f);
    // The default rate refills an empty pool in 5 seconds once the delay has passed.
    rt->StepSeconds(0.1 + w.maxStamina / w.staminaRechargeRate);
    EXPECT_GE(w.Stamina(), w.maxStamina);
    // Recharge adds a whole frame's share and is not cut off at the maximum, so a pool just below
    // full may end up to `staminaRechargeRate / 60` above it.
    EXPECT_LT(w.Stamina(), w.maxStamina + w.staminaRechargeRate / 60 + 1e-4f)
        << "at most a frame over";

    w.dodge.staminaRechargeDelay = 0;
    Swipe({0, -200});
    EXPECT_TRUE(w.CanChargeStamina()) << "a delay of 0 holds nothing back";
    // Read right after the swipe, so the rise in the next frame comes while the new dodge has
    // barely begun: with no delay, an action does not interrupt the recharge.
    const float after = w.Stamina();
    rt->Step();
    EXPECT_GT(w.Stamina(), after);
}

// --- Aim ---

// Where a swipe straight up the arena from `from` would aim, with one enemy `distance` away and
// `degrees` off the swipe (to its right).
struct AimCase {
    float distance;
    float degrees;
    // The expected answer. When false, the direction must also come back equal to the swipe's.
    bool aims;
};

TEST_F(FightTest, TheDashTakesAnEnemyInItsConeWithinReachOrAnywhereInFrontWhenClose) {
    PlaceWarrior({0, 0, -3});
    PlayerController& w = Warrior();
    AutoAim& aim = w.dashAttack.autoAim;
    // The aim looks farther than the dash travels, by the extra range in which its attack still
    // strikes.
    const float reach = w.dashAttack.movementDistance + w.dashAttack.dashAttackExtraRange;
    // The table below is built on these two tuning values, so a change to either stops the test
    // here instead of failing row by row.
    ASSERT_FLOAT_EQ(aim.autoAimAngle, 60);
    ASSERT_FLOAT_EQ(aim.closeRadius, 2);
    const Vector3 from = w.body->position();
    // A cone of 60 degrees is 30 to either side: 29 aims and 31 does not. Within the close radius
    // of 2 the limit is the whole front half, so 80 degrees aims at 1.5 units but not at 2.5, and
    // 95 is behind. The last two rows test the reach itself.
    const AimCase cases[] = {
        {4, 0, true},
        {4, 25, true},
        {4, 29, true},
        {4, 31, false},
        {1.5f, 80, true},
        {2.5f, 80, false},
        {1.5f, 95, false},
        {reach - 0.6f, 10, true},
        {reach + 1.5f, 0, false},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " units, " << c.degrees << " degrees");
        const float rad = c.degrees * engine::Mathf::Deg2Rad;
        SentinelEnemy& enemy =
            PlaceEnemy(from + Vector3(c.distance * std::sin(rad), 0, c.distance * std::cos(rad)));
        Vector3 dir;
        const bool aims = aim.ShouldAutoAim(from, reach, Vector3::forward, dir);
        EXPECT_EQ(aims, c.aims);
        Vector3 towards = enemy.transform().position() - from;
        // The aim must be level, so a height difference between the warrior's body and the enemy
        // may not tilt the expected direction.
        towards.y = 0;
        const Vector3 expected = c.aims ? towards.normalized() : Vector3::forward;
        EXPECT_NEAR((dir - expected).magnitude(), 0, 1e-4f)
            << "aimed straight at the enemy, level, or left as the swipe";
        // Removed before the next row, or its enemy would compete with this one. The two steps let
        // physics drop the old collider.
        engine::Object::DestroyImmediate(enemy.gameObject());
        rt->Steps(2);
    }

    SentinelEnemy& ahead = PlaceEnemy(from + Vector3(0, 0, 4));
    // The enemy stands 4 units dead ahead, which the first row of the table aims at, so the zero
    // angle is the sole reason for the refusal.
    aim.autoAimAngle = 0;
    Vector3 dir;
    EXPECT_FALSE(aim.ShouldAutoAim(from, reach, Vector3::forward, dir)) << "0 turns aiming off";
    EXPECT_EQ(dir, Vector3::forward);
    // Restored before the enemy is killed, so that the last refusal comes from its death and not
    // from aiming being off.
    aim.autoAimAngle = 60;
    ahead.TryTakeDamage(1e6f);
    EXPECT_FALSE(aim.ShouldAutoAim(from, reach, Vector3::forward, dir)) << "nor at the dead";
}

TEST_F(FightTest, OfTwoEnemiesInTheConeTheBetterAlignedOneDrawsTheDashEvenIfFarther) {
    PlaceWarrior({0, 0, -4});
    PlayerController& w = Warrior();
    const Vector3 from = w.body->position();
    // Both angles lie within the 30 degrees on either side. The enemies stand on opposite sides of
    // the swipe, 25 degrees apart, so the heading shows clearly which one was chosen.
    const float near = 20 * engine::Mathf::Deg2Rad, far = 5 * engine::Mathf::Deg2Rad;
    PlaceEnemy(from + Vector3(-3 * std::sin(near), 0, 3 * std::cos(near)));
    SentinelEnemy& aligned = PlaceEnemy(from + Vector3(5 * std::sin(far), 0, 5 * std::cos(far)));
    Swipe({0, 200});
    ASSERT_EQ(w.state, State::DashAttack);
    // Leaves time for the turn to reach the physics body, whose rotation is read below.
    rt->Steps(2);
    Vector3 towards = aligned.transform().position() - from;
    towards.y = 0;
    const Vector3 facing = w.body->rotation() * Vector3::forward;
    EXPECT_NEAR((facing - towards.normalized()).magnitude(), 0, 1e-3f)
        << "the dash heads straight at the enemy 5 degrees off, not the nearer one at 20";
}

TEST_F(FightTest, TheGaugeShowsItsLockExactlyWhileAnActionHoldsTheRechargeBack) {
    PlaceWarrior({0, 0, -4});
    PlayerController& w = Warrior();
    std::vector<UI_StaminaBar*> bars = engine::FindObjectsOfType<UI_StaminaBar>();
    ASSERT_EQ(bars.size(), 1u);
    UI_StaminaBar& bar = *bars[0];
    engine::GameObject& lock = *bar.lockObject;
    EXPECT_FALSE(bar.IsVisible()) << "hidden while full";

    Swipe({0, 200});
    ASSERT_EQ(w.state, State::Dodging);
    // The gauge follows the warrior in its own frame update, so one more frame is needed after the
    // swipe. The same goes for the step after the recharge resumes.
    rt->Step();
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_TRUE(lock.activeSelf());
    ASSERT_TRUE(StepUntil([&] { return w.CanChargeStamina(); }, 1));
    rt->Step();
    EXPECT_FALSE(lock.activeSelf()) << "recharging again";
    // Rules out the other explanation for a hidden lock: the pool is not full yet, so the gauge
    // still has something to show.
    EXPECT_LT(w.Stamina(), w.maxStamina);
}

// --- Auto-attack ---

TEST_F(FightTest, StandingStillSwingsAtTheAttackRateAndTheBerserkerDoublesItAndTheSwingSpeed) {
    PlaceWarrior({0, 0, -4});
    Warrior().autoAttack.staminaCost = 0.5f;
    // The target stands 1.8 units ahead, with 1000 health so that it outlives all the blows the
    // test counts.
    SentinelEnemy& target = PlaceEnemy({0, 0, -2.2f}, true, 1000);
    PlayerController& w = Warrior();
    std::vector<double> blows;
    target.onHealthChanged.AddListener([&](float) { blows.push_back(Now()); });
    // n blows have n - 1 gaps, so blows at 1.0, 1.5 and 2.0 give 1.0 / 2 = 0.5. It needs at least
    // two blows, which the size assertions before both calls guarantee.
    const auto meanGap = [&] {
        double sum = 0;
        for (std::size_t k = 1; k < blows.size(); ++k)
            sum += blows[k] - blows[k - 1];
        return sum / static_cast<double>(blows.size() - 1);
    };

    rt->StepSeconds(3.1);
    EXPECT_EQ(w.state, State::AutoAttack);
    ASSERT_GE(blows.size(), 5u);
    // `attackRate` is compared with a gap in seconds, so it is an interval: a smaller value means
    // faster swings. One frame of tolerance covers blows landing on whole frames.
    EXPECT_NEAR(meanGap(), w.autoAttack.attackRate, 1.0 / 60 + 1e-6);
    const float damage = w.GetDamage(w.autoAttack.damage);
    EXPECT_FLOAT_EQ(target.Health(),
                    target.MaxHealth() - damage * static_cast<float>(blows.size()));
    EXPECT_FLOAT_EQ(w.animator->GetFloat(engine::Animator::StringToHash("AutoAttackSpeed")), 1);

    w.berserkerRage.Enable();
    // Lets a swing begun at the old speed finish. Clearing the list afterwards keeps the slower
    // gaps out of the second mean.
    rt->StepSeconds(0.6);
    blows.clear();
    rt->StepSeconds(3);
    ASSERT_GE(blows.size(), 10u);
    EXPECT_NEAR(meanGap(), w.autoAttack.attackRate / 2, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(w.animator->GetFloat(engine::Animator::StringToHash("AutoAttackSpeed")), 2);
}

TEST_F(FightTest, TheRangeRingShowsOnlyWhileASwingIsPossible) {
    PlaceWarrior({0, 0, -4});
    PlayerController& w = Warrior();
    w.autoAttack.staminaCost = 0.5f;
    engine::GameObject& ring = *w.autoAttack.autoAttackRangeIndicator;
    rt->StepSeconds(0.5);
    // The state is entered by standing still, target or not. The ring therefore cannot simply
    // follow the state: it also needs an enemy in reach and enough stamina.
    EXPECT_EQ(w.state, State::AutoAttack);
    EXPECT_FALSE(ring.activeSelf()) << "nobody to swing at";
    PlaceEnemy({0, 0, -2.2f}, true, 1000);
    rt->StepSeconds(0.2);
    EXPECT_TRUE(ring.activeSelf());
    w.SetStamina(0);
    rt->Step();
    EXPECT_FALSE(ring.activeSelf()) << "too tired for a swing";
}

// The ring on the ground is the blow's reach, with the axe as without: an enemy whose body comes
// a little inside it is in reach, one a little outside is not.
TEST_F(FightTest, TheRangeRingIsTheBlowsReachWithAndWithoutTheAxe) {
    PlaceWarrior({0, 0, -6});
    PlayerController& w = Warrior();
    const float bodyRadius = 0.55f;  // the demo enemy's
    // `gap` is the distance from the ring to the nearest edge of the enemy's body, negative when
    // the body reaches inside.
    const auto inReach = [&](float gap) {
        // Read anew in each call, since the axe may change it. The scale is taken as the ring's
        // diameter, so half of it is the radius.
        const float ring = w.autoAttack.autoAttackRangeIndicator->transform().lossyScale().x / 2;
        SentinelEnemy& enemy = PlaceEnemy({0, 0, -6 + ring + bodyRadius + gap}, false, 1000);
        const auto& targets = w.autoAttack.attackRange->targets;
        bool found = false;
        // The list may hold entries whose object is gone, so `c` is tested first. The collider can
        // sit on a child object, which is why the enemy is looked up through its parents.
        for (const auto& c : targets)
            found |= c && c->gameObject().template GetComponentInParent<SentinelEnemy>() == &enemy;
        // `Destroy` takes effect during the following steps, so the answer is stored in `found`
        // beforehand and the zone is empty again for the next call.
        engine::Object::Destroy(&enemy.gameObject());
        rt->Steps(2);
        return found;
    };
    // The sword has to come first: the axe is enabled on the same warrior and not taken away
    // again.
    for (const bool axe : {false, true}) {
        if (axe) w.warriorAxe.Enable();
        rt->Steps(2);
        SCOPED_TRACE(axe ? "with the axe" : "with the sword");
        EXPECT_TRUE(inReach(-0.25f));
        EXPECT_FALSE(inReach(0.25f));
    }
}

// --- Coins ---

TEST_F(FightTest, CoinsWaitThenFollowOnceTheWarriorIsNearAndPayTheGoldDropAtPickUp) {
    PlaceWarrior({0, 0, -9});
    // 17.5 units from the warrior, so that even coins scattered towards it lie out of its range.
    SentinelEnemy& enemy = PlaceEnemy({0, 0, 8.5f});
    PlayerController& w = Warrior();
    ASSERT_TRUE(enemy.TryTakeDamage(100));
    rt->Step();
    std::vector<Gold*> coins = engine::FindObjectsOfType<Gold>();
    ASSERT_EQ(coins.size(), 3u);

    // Scattered, they lie out of the warrior's reach: more than followRange away they never come.
    rt->StepSeconds(4);
    // The coins are destroyed when collected, and the raw pointers in `coins` are of no use after
    // that. A `Ref` turns false instead, which is how the wait below knows they are gone.
    std::vector<engine::Ref<Gold>> alive(coins.begin(), coins.end());
    std::vector<Vector3> resting;
    for (Gold* coin : coins) {
        EXPECT_FALSE(coin->IsFollowing());
        resting.push_back(coin->transform().position());
    }
    rt->StepSeconds(1);
    for (std::size_t k = 0; k < coins.size(); ++k)
        EXPECT_NEAR((coins[k]->transform().position() - resting[k]).magnitude(), 0, 0.05f);

    // What a coin pays is the gold drop of the moment it is collected.
    w.goldDrop.Enable();
    // Read after the upgrade is enabled, although the coins dropped before it. An amount fixed at
    // the drop would give a different total.
    const int perCoin = w.goldDrop.GetGoldAmount();
    PlaceWarrior({0, 0, 0});
    ASSERT_TRUE(StepUntil(
        [&] {
            return std::none_of(alive.begin(), alive.end(), [](const auto& c) { return bool(c); });
        },
        4));
    EXPECT_EQ(w.Gold(), 3 * perCoin);
    EXPECT_EQ(Controller().uiController->goldCounter->text(), std::to_string(3 * perCoin));
}

TEST_F(FightTest, ACoinWhoseWarriorIsGoneLiesStill) {
    PlaceWarrior({0, 0, 0});
    SentinelEnemy& enemy = PlaceEnemy({0, 0, 6});
    ASSERT_TRUE(enemy.TryTakeDamage(100));
    rt->Step();
    std::vector<engine::Ref<Gold>> coins;
    for (Gold* coin : engine::FindObjectsOfType<Gold>())
        coins.emplace_back(coin);
    ASSERT_EQ(coins.size(), 3u);
    // From here on `Warrior()` must not be used in this test. The coins have to cope with losing
    // their target while they are still scattering.
    engine::Object::DestroyImmediate(Warrior().gameObject());
    rt->StepSeconds(5);
    for (const auto& coin : coins) {
        ASSERT_TRUE(coin);
        EXPECT_FALSE(coin->IsFollowing());
    }
}

// --- Death ---

TEST_F(FightTest, DeathOpensTheEndScreenAsALossAfterTheDeathDelayAndPausesTheGame) {
    PlaceWarrior({0, 0, 0});
    PlayerController& w = Warrior();
    UI_EndScreen& screen = *Controller().uiController->endScreen;
    ASSERT_FALSE(screen.IsOpen());
    // Damage equal to the remaining health tests the boundary. No frame passes before `diedAt` is
    // read, so the delay is measured from the hit itself.
    w.TakeDamage(w.Health());
    ASSERT_TRUE(w.IsDead()) << "a hit that leaves exactly 0 kills";
    const double diedAt = Now();

    // Dead, the warrior takes nothing more: no hit, no swipe.
    w.TakeDamage(1);
    EXPECT_FLOAT_EQ(w.Health(), 0);
    const float stamina = w.Stamina();
    Swipe({0, 200});
    EXPECT_FLOAT_EQ(w.Stamina(), stamina);
    // Nor does its frame run: no recharge, no charge into an auto-attack, and hits all through
    // the delay do not hold the end screen back.
    w.SetStamina(1);
    const State state = w.state;
    int refusedStamina = 0;
    w.notEnoughStamina.AddListener([&] { ++refusedStamina; });
    // Five rounds of 0.3 seconds make 1.5 seconds, which with the frames of the swipe must stay
    // below `deathDelay`. Otherwise the screen would open inside this loop and the time measured
    // below would be too long.
    for (int k = 0; k < 5; ++k) {
        rt->StepSeconds(0.3);
        w.TakeDamage(1);
    }
    EXPECT_FLOAT_EQ(w.Stamina(), 1);
    EXPECT_EQ(w.state, state);
    EXPECT_EQ(refusedStamina, 0);
    EXPECT_FLOAT_EQ(w.Health(), 0);

    ASSERT_TRUE(StepUntil([&] { return screen.IsOpen(); }, w.deathDelay + 1));
    EXPECT_NEAR(Now() - diedAt, w.deathDelay, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(Controller().IsPaused());
    // Pausing has to stop the physics as well as the game logic, or bodies would go on moving
    // behind the end screen.
    EXPECT_FALSE(engine::Physics::autoSimulation());
    EXPECT_TRUE(screen.loseText->activeSelf());
    EXPECT_TRUE(screen.restartButton->gameObject().activeSelf());
    EXPECT_FALSE(screen.winText->activeSelf());
    EXPECT_FALSE(screen.continueButton->gameObject().activeSelf());
}

// --- What must not break it ---

TEST_F(FightTest, SwipesWithoutADirectionOrWhileThePauseHoldsDoNothing) {
    PlaceWarrior({0, 0, 0});
    PlayerController& w = Warrior();
    // Lets the warrior settle into its standing state, so that a later difference can come from
    // the swipes alone.
    rt->StepSeconds(0.5);
    const State before = w.state;
    // With the minimum at 0 the detector no longer filters out a swipe of zero length, so the
    // warrior itself has to cope with one that has no direction.
    w.fingerSwipe->minDistance = 0;
    Swipe({0, 0});
    EXPECT_EQ(w.state, before);
    EXPECT_FLOAT_EQ(w.Stamina(), w.maxStamina);

    Controller().PauseGame();
    Swipe({0, 200});
    EXPECT_EQ(w.state, before);
    EXPECT_FLOAT_EQ(w.Stamina(), w.maxStamina);
    Controller().UnpauseGame();
    Swipe({0, 200});
    EXPECT_EQ(w.state, State::Dodging);
}

TEST_F(FightTest, BrokenDamageIsRefusedAndChangesNothing) {
    PlaceWarrior({0, 0, 0});
    PlayerController& w = Warrior();
    SentinelEnemy& enemy = PlaceEnemy({0, 0, 6});
    // NaN is false in every ordered comparison, so a test such as `damage < 0` would let it
    // through. It needs a refusal of its own, separate from the negative value's.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -4.0f}) {
        w.TakeDamage(bad);
        EXPECT_FLOAT_EQ(w.Health(), w.MaxHealth()) << bad;
        EXPECT_FALSE(enemy.TryTakeDamage(bad)) << bad;
        EXPECT_FLOAT_EQ(enemy.Health(), enemy.MaxHealth()) << bad;
    }
    EXPECT_TRUE(engine::FindObjectsOfType<UI_Damage>().empty()) << "no number for a refused hit";
    // Follows the refused hits without a step between, so an invulnerability started by one of
    // them would still be running and swallow this hit.
    w.TakeDamage(2);
    EXPECT_FLOAT_EQ(w.Health(), w.MaxHealth() - 2) << "the refusals started no invulnerability";
}

TEST_F(FightTest, AnEnemyDestroyedInsideTheZonesIsSkipped) {
    PlaceWarrior({0, 0, -6});
    SentinelEnemy& first = PlaceEnemy({0, 0, -4.6f});
    SentinelEnemy& second = PlaceEnemy({0, 0, -3.4f});
    Warrior().autoAttack.staminaCost = 0.5f;
    rt->StepSeconds(0.5);
    ASSERT_EQ(Warrior().state, State::AutoAttack);
    const int barsBefore = Controller().worldSpace->healthBars->ActiveCount();
    // Destroyed on the spot while it stands in the warrior's attack zone. The bar count is checked
    // before a frame passes, so the bar must be returned as part of the destruction.
    engine::Object::DestroyImmediate(first.gameObject());
    EXPECT_EQ(Controller().worldSpace->healthBars->ActiveCount(), barsBefore - 1)
        << "an enemy removed while alive gives its bar back";
    rt->StepSeconds(1);
    EXPECT_LT(second.Health(), second.MaxHealth()) << "the blows go on to the next one";

    Swipe({0, 200});
    rt->Step();
    // This time the enemy disappears while the swipe's move is under way. The move must still run
    // to its end and bring the warrior back to idle within a second.
    engine::Object::DestroyImmediate(second.gameObject());
    ASSERT_TRUE(StepUntil([&] { return Warrior().state == State::Idle; }, 1));
}

}  // namespace
}  // namespace fighttest
