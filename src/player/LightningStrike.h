#pragma once
// In-run power-up: lightning on the warrior and its weapon, extra damage on every dash hit and
// blow, and a lightning effect on every enemy struck.

#include "engine/core/Ref.h"
#include "src/player/PowerUp.h"

namespace engine {
class FeedbackPlayer;
class ParticleSystem;
}  // namespace engine

class BaseEnemy;

class LightningStrike : public PowerUp {
public:
    float extraDamage = 3;
    engine::Ref<engine::FeedbackPlayer> activateFeedbacks;
    engine::Ref<engine::ParticleSystem> playerLightning;
    engine::Ref<engine::ParticleSystem> playerWeaponLightning;

    void Enable() override;
    void Disable() override;
    float GetDamage() const { return enabled ? extraDamage : 0.0f; }
    void TryPlayEnemyHitLightning(BaseEnemy& enemy) const;

private:
    void ShowLightning(bool show) const;
};
