#pragma once
// The first-run tutorial's single instance, and the three questions the warrior asks it on every
// swipe and every frame: may it dash, may it dodge (and along which direction), may it
// auto-attack. While no tutorial runs (no instance, or one that is done) every answer is yes and
// the direction comes back unchanged; the phases that teach one action at a time narrow that.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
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
    void OnDestroy() override;

private:
    // Accepts the swipe that ends phase `from` when it points along `taught`.
    bool Gate(int from, const engine::Vector3& taught, float threshold, const engine::Vector3& dir,
              engine::Vector3& newDir);
};
