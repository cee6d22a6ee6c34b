#pragma once
// The simplest enemy kind: it stands where it was placed and turns to face the warrior. When the
// warrior comes within reach it charges a strike, glowing and growing its ground ring for the
// whole charge, and strikes if the warrior is still within reach when the charge is full. A hit
// stuns it and breaks the charge, so pressing the attack is rewarded.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/enemies/BaseEnemy.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
class Transform;
}  // namespace engine

class SentinelEnemy : public BaseEnemy {
public:
    // From the sentinel's centre to the warrior's, in world units.
    float attackReach = 2.2f;
    float chargeTime = 0.9f;
    // Between the end of a strike and the next charge.
    float attackCooldown = 1.2f;
    // Degrees per second.
    float turnSpeed = 240;
    // The ground ring of the charge: shown, and grown to its full size, while charging.
    engine::Ref<engine::GameObject> telegraph;
    engine::Ref<engine::FeedbackPlayer> strikeFeedbacks;

    bool IsCharging() const { return isAttacking; }

    void Start() override;
    void Update() override;

protected:
    void OnHit() override;
    void HandleDeath() override;
    void StopAttack() override;

private:
    engine::Routine ChargeAndStrike();
    bool WarriorWithinReach() const;

    engine::Coroutine attack_;
    engine::Vector3 telegraphScale_ = engine::Vector3::one;
};
