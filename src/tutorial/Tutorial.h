#pragma once
// The first-run tutorial: it places the training enemies, shows the hint of each phase (dodge,
// dash, fight) and lets through only the action being taught, along the direction being shown.
// Its completion is kept in the preferences ("TutorialDone"), so later runs skip it.
//
// The first instance is the only one: it survives scene loads, and the tutorial object of every
// later scene removes itself. The warrior asks three questions on every swipe and every frame
// (may it dash, may it dodge and along which direction, may it auto-attack); while no tutorial
// runs (no instance, or one that is done) every answer is yes and the direction comes back
// unchanged.
//
// In this file, in order: the fields, the gates, the engine callbacks, the routine's steps.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "src/game/AnimatorParameter.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class Tutorial : public engine::Behaviour {
public:
    // The training enemy, placed once at each of the spawn positions.
    engine::Prefab staticEnemyPrefab;
    std::vector<engine::Ref<engine::Transform>> staticEnemySpawnPositions;
    engine::Ref<engine::Animator> tutorialHandAnimator;
    // The single instance; null while no tutorial is in the game.
    static Tutorial* i;

    float delayBetweenPhases = 1;
    // 0: dodge, 1: dash, 2: auto-attack.
    int phase = 0;
    // The warrior's actions are refused while true.
    bool transitioning = true;
    Quillmere::AnimatorParameter hideParam{"Hide"};
    engine::Vector3 p1Dir{0, 0, 1};
    float p1DirTreshold = 0.8f;
    Quillmere::AnimatorParameter phase1Param{"Phase1"};
    engine::Vector3 p2Dir{0, 0, 1};
    float p2DirTreshold = 0.8f;
    Quillmere::AnimatorParameter phase2Param{"Phase2"};
    Quillmere::AnimatorParameter phase3Param{"Phase3"};
    bool isDone = false;

    // The preference that remembers a completed tutorial (1 once completed).
    static constexpr const char* SAVE_TutorialDone = "TutorialDone";

    bool CanAutoAttack() const;
    // The dodge gate. `newDir` is `dir`, or the taught direction when this swipe is the dodge
    // being taught.
    bool CheckDaskInput(const engine::Vector3& dir, engine::Vector3& newDir);
    // The dash gate, the same for the dash phase.
    bool CheckDashAttackInput(const engine::Vector3& dir, engine::Vector3& newDir);

    // The answers the warrior gets, with or without a tutorial in the game.
    static bool AllowsAutoAttack() { return !i || i->CanAutoAttack(); }
    static bool AllowsDodge(const engine::Vector3& dir, engine::Vector3& newDir);
    static bool AllowsDashAttack(const engine::Vector3& dir, engine::Vector3& newDir);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine TutorialRoutine();
    engine::Routine Phase1();
    engine::Routine Phase2();
    engine::Routine Phase3();
    void SetHintTrigger(const Quillmere::AnimatorParameter& trigger);

    // Accepts the swipe that ends phase `from` when it points along `taught`.
    bool Gate(int from, const engine::Vector3& taught, float threshold, const engine::Vector3& dir,
              engine::Vector3& newDir);
};
