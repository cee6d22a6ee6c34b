#pragma once
// The tutorial's training enemy: it never strikes. It stands where it was placed, facing the
// warrior, while the warrior is being taught to dodge and to dash; once the warrior may fight on
// its own, it walks up to within the warrior's blow and waits there, so that the fight phase
// always ends, wherever the dodge and the dash (or a dash that found nothing) left the warrior.

#include "engine/core/Ref.h"
#include "src/enemies/BaseEnemy.h"

namespace engine {
class NavMeshAgent;
}

class TrainingEnemy : public BaseEnemy {
public:
    // Path length left at which it stops walking up to the warrior.
    float standOffDistance = 1.5f;
    // Share of the remaining angle turned towards the warrior every frame.
    float turnFactor = 0.2f;
    engine::Ref<engine::NavMeshAgent> agent;

    bool IsWalking() const { return walking_; }

    void Update() override;
    void KnockBackEnd() override;

protected:
    void StartSpawn() override;
    void EndSpawn() override;
    void HandleDeath() override;
    void StartKnockBack(const engine::Vector3& targetPos, float duration) override;

private:
    void SetAgentEnabled(bool on);
    void StopWalking();

    bool walking_ = false;
};
