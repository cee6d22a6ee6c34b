/*
 * Runs the lesson as a coroutine that is driven by the warrior's own input. Each phase clears
 * transitioning and shows its hint; an accepted swipe then advances phase and sets transitioning
 * again, which wakes the waiting routine. The fight phase ends on the enemy count instead of a
 * swipe. Gates and routine share only phase, transitioning and isDone, so these must change in
 * step.
 */
#include "src/tutorial/Tutorial.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/enemies/EnemySpawner.h"
#include "src/game/AnimatorExtension.h"
#include "src/util/DevLog.h"

Tutorial* Tutorial::i = nullptr;

// --- Gates ---

bool Tutorial::CanAutoAttack() const {
    // The accepted dash already makes phase 2, so this test is what holds auto-attack back until
    // Phase3 starts.
    if (transitioning) return false;
    return isDone || phase > 1;
}

bool Tutorial::CheckDaskInput(const engine::Vector3& dir, engine::Vector3& newDir) {
    return Gate(0, p1Dir, p1DirTreshold, dir, newDir);
}

bool Tutorial::CheckDashAttackInput(const engine::Vector3& dir, engine::Vector3& newDir) {
    return Gate(1, p2Dir, p2DirTreshold, dir, newDir);
}

bool Tutorial::Gate(int from, const engine::Vector3& taught, float threshold,
                    const engine::Vector3& dir, engine::Vector3& newDir) {
    // Set before any return, so a refused swipe also leaves newDir defined.
    newDir = dir;
    if (transitioning) return false;
    if (isDone) return true;
    // An action is accepted only in its own phase: after the dodge is learned it is refused again
    // until isDone.
    if (phase != from) return false;
    // For unit vectors the dot product is the cosine of the angle between them. With 0.8, a swipe
    // 30 degrees off gives 0.87 and passes, while one 45 degrees off gives 0.71 and is refused.
    if (engine::Vector3::Dot(dir, taught) < threshold) return false;
    phase = from + 1;
    // Closes every gate at once, so a second swipe cannot count during the pause before the next
    // phase.
    transitioning = true;
    SetHintTrigger(hideParam);
    newDir = taught;
    return true;
}

bool Tutorial::AllowsDodge(const engine::Vector3& dir, engine::Vector3& newDir) {
    if (i) return i->CheckDaskInput(dir, newDir);
    newDir = dir;
    return true;
}

bool Tutorial::AllowsDashAttack(const engine::Vector3& dir, engine::Vector3& newDir) {
    if (i) return i->CheckDashAttackInput(dir, newDir);
    newDir = dir;
    return true;
}

// --- Engine callbacks ---

void Tutorial::Awake() {
    if (i && i != this) {
        // A later scene's tutorial: the first one, with its progress, goes on.
        engine::Object::Destroy(gameObject());
        return;
    }
    i = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void Tutorial::Start() {
    if (i != this) return;
    isDone = engine::PlayerPrefs::GetInt(SAVE_TutorialDone, 0) != 0;
    if (!isDone) {
        StartCoroutine(TutorialRoutine());
    } else {
        // The field starts out true and no routine will run to clear it, so without this every
        // action would stay refused.
        transitioning = false;
    }
}

void Tutorial::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (i == this) i = nullptr;
}

// --- The routine ---

void Tutorial::SetHintTrigger(const Quillmere::AnimatorParameter& trigger) {
    if (tutorialHandAnimator)
        Quillmere::AnimatorExtension::SetTrigger(*tutorialHandAnimator, trigger);
}

engine::Routine Tutorial::TutorialRoutine() {
    if (tutorialHandAnimator) tutorialHandAnimator->gameObject().SetActive(true);
    if (EnemySpawner* spawner = EnemySpawner::i) {
        for (const auto& position : staticEnemySpawnPositions) {
            if (position) spawner->SpawnEnemy(staticEnemyPrefab, *position, 0);
        }
    } else if (!staticEnemySpawnPositions.empty()) {
        Quillmere::DevLog::LogError(this, "Tutorial",
                                    "No enemy spawner: the training enemies are left out");
    }
    co_await engine::WaitForSeconds(delayBetweenPhases);
    co_await Phase1();
    co_await engine::WaitForSeconds(delayBetweenPhases);
    co_await Phase2();
    co_await engine::WaitForSeconds(delayBetweenPhases);
    co_await Phase3();
    co_await engine::WaitForSeconds(delayBetweenPhases);
    isDone = true;
    // Needed besides isDone, because the gates test transitioning first.
    transitioning = false;
    if (tutorialHandAnimator) tutorialHandAnimator->gameObject().SetActive(false);
    // Written only at the very end: a run that is quit midway starts over from the first phase.
    engine::PlayerPrefs::SetInt(SAVE_TutorialDone, 1);
    engine::PlayerPrefs::Save();
    engine::Debug::Log("TutorialComplete");
}

engine::Routine Tutorial::Phase1() {
    engine::Debug::Log("Phase 1");
    transitioning = false;
    SetHintTrigger(phase1Param);
    co_await engine::WaitUntil([this] { return phase == 1; });
}

engine::Routine Tutorial::Phase2() {
    engine::Debug::Log("Phase 2");
    transitioning = false;
    SetHintTrigger(phase2Param);
    co_await engine::WaitUntil([this] { return phase == 2; });
}

engine::Routine Tutorial::Phase3() {
    engine::Debug::Log("Phase 3");
    transitioning = false;
    SetHintTrigger(phase3Param);
    // Waits on all living enemies of the spawner. Without a spawner the condition is false at once
    // and the phase ends.
    co_await engine::WaitWhile(
        [] { return EnemySpawner::i && EnemySpawner::i->HasAliveEnemies(); });
    transitioning = true;
    SetHintTrigger(hideParam);
}
