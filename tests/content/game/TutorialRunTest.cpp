// A new player's first run, headless, played with swipes through the input source: the dodge
// phase (a wrong swipe only tires the warrior, the taught one dodges along the taught direction),
// the dash phase one second later, the fight phase in which swipes do nothing and the training
// dummies come to the warrior, the completion one second after the hint hides, with the
// preference stored and the first wave sent. Then a later run, and a reload in the middle.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/game/TutorialHint.h"
#include "content/game/TutorialHintDirector.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "src/tutorial/TrainingEnemy.h"
#include "src/tutorial/Tutorial.h"
#include "src/tutorial/TutorialHandMoving.h"
#include "src/tutorial/TutorialHandRelease.h"
#include "src/ui/kit/SetTextCore.h"
#include "tests/content/game/FightScene.h"

namespace fighttest {
namespace {

using State = PlayerController::StateType;
using HandState = TutorialHand::TutorialHandState;

struct TutorialRunTest : ::testing::Test, FightScene {
    // The tutorial's lines in the engine's log, with the time each came at.
    std::map<std::string, double> logged;
    std::uint64_t listener = 0;

    // Set before Boot, which starts the scene with them. A test that needs a later run changes
    // firstRun in its own body, which is why SetUp doesn't boot.
    TutorialRunTest() {
        waves = true;
        firstRun = true;
    }
    void SetUp() override {
        // The listener is added before any test boots, so lines logged during startup are caught
        // too. Now() needs a runtime, hence the check of rt, and emplace keeps the first time of a
        // line if it is logged again.
        listener = engine::Debug::AddListener([this](const engine::LogEntry& e) {
            for (const char* line : {"Phase 1", "Phase 2", "Phase 3", "TutorialComplete"})
                if (e.message == line && rt) logged.emplace(line, Now());
        });
    }
    void TearDown() override {
        Shutdown();
        // The listener holds a pointer to this fixture and must be removed before the fixture is
        // destroyed. Doing it after Shutdown still covers lines logged on the way down.
        engine::Debug::RemoveListener(listener);
    }

    Tutorial& Lesson() const { return *Tutorial::i; }
    engine::Animator& Hint() const { return *Tutorial::i->tutorialHandAnimator; }
    content::TutorialHintDirector& Director() const {
        return *Hint().gameObject().GetComponent<content::TutorialHintDirector>();
    }
    std::string Caption() const {
        return Director().caption->gameObject().GetComponent<engine::Text>()->text();
    }
    static std::vector<TrainingEnemy*> Dummies() {
        return engine::FindObjectsOfType<TrainingEnemy>();
    }
    Vector3 WarriorAt() const { return Warrior().body->position(); }
    bool WaitFor(const char* line, double seconds) {
        // A line that has already been logged counts as well, so the wait can end without a new
        // one.
        return StepUntil([&] { return logged.count(line) > 0; }, seconds);
    }
    // A swipe that should change nothing but the stamina it costs.
    void ExpectRefused(Vector2 delta, const char* why) {
        SCOPED_TRACE(why);
        PlayerController& w = Warrior();
        const Vector3 before = WarriorAt();
        // Stamina is compared right after the swipe, before the further frames run. Each refused
        // swipe uses some up, so callers refill it before a swipe that has to succeed.
        const float stamina = w.Stamina();
        Swipe(delta);
        EXPECT_EQ(w.state, State::Idle);
        EXPECT_FLOAT_EQ(w.Stamina(), stamina - w.dodge.staminaCost) << "the dodge is paid for";
        // Twenty more frames give a dodge that starts late the time to show itself as movement.
        rt->Steps(20);
        EXPECT_LT(Vector3::Distance(WarriorAt(), before), 0.05f) << "and does not happen";
    }
    void RestoreStamina() { Warrior().SetStamina(Warrior().maxStamina); }

    // Through the dodge phase with the taught swipe.
    void Dodge() {
        ASSERT_TRUE(WaitFor("Phase 1", 1.5));
        // The log line comes first; one more frame passes before the swipe.
        rt->Step();
        Swipe({40, -200});
        ASSERT_EQ(Lesson().phase, 1);
    }
};

TEST_F(TutorialRunTest, AFirstRunTeachesTheDodgeTheDashAndTheFightBeforeTheWaves) {
    Boot();
    ASSERT_NE(Tutorial::i, nullptr);
    EXPECT_FALSE(Lesson().isDone);
    EXPECT_TRUE(Hint().gameObject().activeSelf()) << "the hint is up from the start";
    // The training dummies are looked for only after the first frame has run.
    rt->Step();
    const std::vector<TrainingEnemy*> dummies = Dummies();
    ASSERT_EQ(dummies.size(), 3u);
    EXPECT_TRUE(EnemySpawner::i->HasAliveEnemies()) << "they are the spawner's";
    // The dummies count as living enemies for the spawner but not as a wave, so the count must
    // stay 0 until the lesson is over.
    EXPECT_EQ(EnemySpawner::i->WaveCount(), 0);
    EXPECT_EQ(dummies[0]->Level(), 0);

    ExpectRefused({0, -200}, "before the first phase, even the taught swipe");
    RestoreStamina();
    ASSERT_TRUE(WaitFor("Phase 1", 1.5));
    EXPECT_NEAR(logged["Phase 1"], 1.0, 0.1);
    rt->Step();
    EXPECT_TRUE(Hint().IsInState("Phase1"));
    EXPECT_EQ(Caption(), content::kHintDodgeCaption);
    rt->StepSeconds(0.5);
    EXPECT_EQ(Director().swipeHand->CurrentState(), HandState::Visible);
    EXPECT_FALSE(Warrior().autoAttack.autoAttackRangeIndicator->activeSelf())
        << "no swings while the dodge is taught";

    ExpectRefused({200, 0}, "a dodge to the side");
    // A refused swipe must not move the lesson on either; the phase changes only with the taught
    // one.
    EXPECT_EQ(Lesson().phase, 0);
    ExpectRefused({0, 200}, "a dash up at the dummy");
    RestoreStamina();

    // About 11 degrees off the taught direction: accepted, and run straight along it.
    const Vector3 start = WarriorAt();
    // The time of the swipe is kept because the next hint is due one second after it, not after
    // the end of the dodge.
    const double swiped = Now();
    Swipe({40, -200});
    EXPECT_EQ(Warrior().state, State::Dodging);
    EXPECT_EQ(Lesson().phase, 1);
    ASSERT_TRUE(StepUntil([&] { return Warrior().state == State::Idle; }, 1));
    const Vector3 moved = WarriorAt() - start;
    EXPECT_NEAR(moved.z, -Warrior().dodge.movementDistance, 1e-3f);
    EXPECT_NEAR(moved.x, 0, 1e-3f) << "along the taught direction, not the swiped one";
    EXPECT_TRUE(Hint().IsInState("Hidden"));
    EXPECT_NE(Director().swipeHand->CurrentState(), HandState::Visible);

    ASSERT_TRUE(WaitFor("Phase 2", 1.5));
    EXPECT_NEAR(logged["Phase 2"] - swiped, 1.0, 0.05) << "the dash hint a second later";
    rt->Step();
    EXPECT_TRUE(Hint().IsInState("Phase2"));
    EXPECT_EQ(Caption(), content::kHintDashCaption);
    RestoreStamina();
    ExpectRefused({200, 0}, "a dodge in the dash phase");
    // The angle from straight up is atan(173 / 100), about 60 degrees, too far from the taught
    // direction, while the 11 degrees of the dodge swipe were accepted.
    ExpectRefused({173, 100}, "a dash 60 degrees off the taught one");
    RestoreStamina();

    // The first dummy is the one straight ahead of the warrior, so its health shows whether the
    // dash landed.
    TrainingEnemy& ahead = *dummies[0];
    Swipe({0, 200});
    EXPECT_EQ(Warrior().state, State::DashAttack);
    EXPECT_EQ(Lesson().phase, 2);
    ASSERT_TRUE(StepUntil([&] { return Warrior().state != State::DashAttack; }, 1));
    EXPECT_LT(ahead.Health(), ahead.MaxHealth()) << "the dash struck the dummy ahead";

    ASSERT_TRUE(WaitFor("Phase 3", 1.5));
    rt->Step();
    EXPECT_TRUE(Hint().IsInState("Phase3"));
    EXPECT_EQ(Caption(), content::kHintFightCaption);
    rt->StepSeconds(0.5);
    EXPECT_EQ(Director().fightHand->CurrentState(), HandState::Visible);
    // With full stamina, a lack of it can't be the reason why the next two swipes do nothing.
    RestoreStamina();
    const Vector3 before = WarriorAt();
    Swipe({0, -200});
    Swipe({200, 0});
    EXPECT_NE(Warrior().state, State::Dodging);
    EXPECT_NE(Warrior().state, State::DashAttack);
    EXPECT_LT(Vector3::Distance(WarriorAt(), before), 0.05f) << "swipes do nothing now";

    // The warrior fights alone: the dummies come to it and fall.
    double lastDeath = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Zero stands for "not yet", so the time is taken once, in the first frame in which no
            // enemy is alive. The completion is measured from it.
            if (!EnemySpawner::i->HasAliveEnemies() && lastDeath == 0) lastDeath = Now();
            return lastDeath > 0;
        },
        30));
    EXPECT_EQ(EnemySpawner::i->WaveCount(), 0);
    rt->Step();
    EXPECT_TRUE(Hint().IsInState("Hidden"));
    // The hint hides at once, but the lesson isn't done until a second later, and no wave may come
    // in between.
    EXPECT_FALSE(Lesson().isDone);

    ASSERT_TRUE(WaitFor("TutorialComplete", 1.5));
    EXPECT_NEAR(logged["TutorialComplete"] - lastDeath, 1.0, 0.05);
    EXPECT_TRUE(Lesson().isDone);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TutorialDone"), 1);
    EXPECT_FALSE(Hint().gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return EnemySpawner::i->WaveCount() == 1; }, 2))
        << "the waves start";
}

TEST_F(TutorialRunTest, ADashSwipeWithNothingInReachStillEndsTheDashPhase) {
    Boot();
    Dodge();
    ASSERT_TRUE(WaitFor("Phase 2", 1.5));
    // From z = -9 the dummies are out of the dash's reach, while the direction of the swipe is
    // still the taught one.
    PlaceWarrior({0, 0, -9});
    RestoreStamina();
    // The helper fits here although the lesson accepts the swipe: stamina is spent and the warrior
    // stays put, just as with a refused one. Only the phase tells the two cases apart.
    ExpectRefused({0, 200}, "nothing to dash at");
    EXPECT_EQ(Lesson().phase, 2) << "the phase ends all the same";
    ASSERT_TRUE(WaitFor("Phase 3", 1.5));
    // Far from the warrior, the dummies walk up to it: the fight can always be won.
    ASSERT_TRUE(StepUntil([&] { return !EnemySpawner::i->HasAliveEnemies(); }, 40));
    ASSERT_TRUE(WaitFor("TutorialComplete", 1.5));
}

TEST_F(TutorialRunTest, ALaterRunAllowsEverythingFromTheFirstFrameAndTrainsNoOne) {
    // Overrides the constructor's value, and has to come before Boot to have an effect.
    firstRun = false;
    Boot();
    ASSERT_NE(Tutorial::i, nullptr);
    EXPECT_TRUE(Lesson().isDone);
    EXPECT_TRUE(Dummies().empty());
    EXPECT_FALSE(Hint().gameObject().activeSelf());
    const Vector3 start = WarriorAt();
    // The swipe comes straight after Boot with no waiting, so a lock that lasted even for the
    // opening second would be caught. It goes sideways, a direction that the first run refuses in
    // every phase.
    Swipe({200, 0});
    EXPECT_EQ(Warrior().state, State::Dodging) << "a dodge to the side, at once";
    ASSERT_TRUE(StepUntil([&] { return Warrior().state == State::Idle; }, 1));
    EXPECT_NEAR((WarriorAt() - start).x, Warrior().dodge.movementDistance, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return EnemySpawner::i->WaveCount() == 1; }, 1));
    EXPECT_TRUE(Dummies().empty());
    EXPECT_TRUE(logged.empty()) << "no phase ran";
}

TEST_F(TutorialRunTest, AReloadKeepsTheFirstTutorialWithItsProgressAndHint) {
    Boot();
    Dodge();
    // The address of the first tutorial is kept to show that the very same object survives the
    // reload, with its phase, and not a new one set to the same phase.
    Tutorial* first = Tutorial::i;
    // A reference and not a pointer, so that it would turn false if the hint were destroyed with
    // the old scene.
    const engine::Ref<engine::Animator> hint(&Hint());

    ASSERT_TRUE(engine::SceneManager::LoadScene(content::kGameScene));
    rt->Steps(2);
    EXPECT_EQ(Tutorial::i, first);
    EXPECT_EQ(engine::FindObjectsOfType<Tutorial>(true).size(), 1u)
        << "the new scene's tutorial removed itself";
    ASSERT_TRUE(hint) << "the hint belongs to the tutorial and stays with it";
    EXPECT_EQ(Lesson().phase, 1);
    // The dodge was done but not the rest, so the reloaded scene must not take the lesson for
    // finished and send a wave.
    EXPECT_EQ(EnemySpawner::i->WaveCount(), 0) << "the new spawner waits for it too";

    // The dummies left with the old scene; the lesson goes on in the new one.
    ASSERT_TRUE(WaitFor("Phase 2", 1.5));
    RestoreStamina();
    Swipe({0, 200});
    EXPECT_EQ(Lesson().phase, 2);
    // Three seconds are enough because no dummies are left to fight: the third phase follows the
    // swipe by about a second, finds nobody alive and completes about a second later.
    ASSERT_TRUE(WaitFor("TutorialComplete", 3));
    ASSERT_TRUE(StepUntil([&] { return EnemySpawner::i->WaveCount() == 1; }, 2));
}

}  // namespace
}  // namespace fighttest
