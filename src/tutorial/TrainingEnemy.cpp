/*
 * Unless its update is blocked, the enemy turns towards the warrior each frame and, once the
 * warrior may auto-attack, sends its navmesh agent there until the stand-off distance is reached.
 * Spawning, knock-back and death switch the agent off, and walking_ is cleared for the last two.
 * That flag lets StopWalking reset the path once per walk instead of every frame.
 */
#include "src/tutorial/TrainingEnemy.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "src/player/PlayerController.h"
#include "src/tutorial/Tutorial.h"

using engine::Vector3;

void TrainingEnemy::Update() {
    if (IsBlockingUpdate()) return;
    const PlayerController* warrior = PlayerController::i;
    if (!warrior) return;
    const Vector3 target = warrior->transform().position();
    Vector3 towards = target - transform().position();
    towards.y = 0;
    // Below a length of 0.0001 there is no usable direction to look along, so the rotation is
    // kept.
    if (towards.sqrMagnitude() > 1e-8f) {
        transform().SetRotation(engine::Quaternion::Slerp(
            transform().rotation(), engine::Quaternion::LookRotation(towards.normalized()),
            turnFactor));
    }
    if (!agent || !agent->enabled() || !Tutorial::AllowsAutoAttack()) {
        StopWalking();
        return;
    }
    // Height was dropped above, so this is straight ground distance: at 1.4 with the default 1.5
    // it stops.
    if (towards.magnitude() <= standOffDistance) {
        StopWalking();
        return;
    }
    walking_ = true;
    agent->SetIsStopped(false);
    agent->SetDestination(target);
}

void TrainingEnemy::StopWalking() {
    if (!walking_) return;
    walking_ = false;
    if (agent && agent->enabled()) {
        agent->ResetPath();
        agent->SetIsStopped(true);
    }
}

void TrainingEnemy::StartSpawn() {
    BaseEnemy::StartSpawn();
    SetAgentEnabled(false);
}

void TrainingEnemy::EndSpawn() {
    BaseEnemy::EndSpawn();
    SetAgentEnabled(true);
}

void TrainingEnemy::HandleDeath() {
    walking_ = false;
    SetAgentEnabled(false);
    BaseEnemy::HandleDeath();
}

void TrainingEnemy::StartKnockBack(const Vector3& targetPos, float duration) {
    walking_ = false;
    SetAgentEnabled(false);
    BaseEnemy::StartKnockBack(targetPos, duration);
}

void TrainingEnemy::KnockBackEnd() {
    // A killed enemy's body stays off the navmesh while it sinks.
    if (!IsDead()) SetAgentEnabled(true);
    BaseEnemy::KnockBackEnd();
}

void TrainingEnemy::SetAgentEnabled(bool on) {
    if (agent) agent->SetEnabled(on);
}
