#pragma once
// The warrior: its action state, health with a short invulnerability after each hit, death,
// stamina with a delayed recharge, gold, the in-run power-ups and the bought upgrades, and the
// three actions the state machine runs.
//
// In this file, in order: the records it holds (aliases of their own classes, so that
// PlayerController::LightningStrike names them), its fields, health and stamina, gold and the
// records' lists, the actions (swipe handling, dodge, dash attack, auto-attack), and the
// engine callbacks.
//
// A swipe becomes a dash attack when an attackable enemy lies roughly in its direction within
// reach, a dodge otherwise. The dodge makes the warrior immune for its whole length; the dash
// carries it through the enemies in its zone, hitting each once and knocking it back. Standing
// idle for attackStartDelay switches to auto-attack: turn to the closest enemy, swing every
// attackRate seconds, the blow landing on the swing animation's event.
//
// There is one warrior, published in `i` when it is created.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/game/AnimatorParameter.h"
#include "src/game/Events.h"
#include "src/game/Timer.h"
#include "src/player/AutoAttackSettings.h"
#include "src/player/BerserkerRage.h"
#include "src/player/DamageUp.h"
#include "src/player/DashAttackSettings.h"
#include "src/player/GoldDropPowerUp.h"
#include "src/player/HealPowerUp.h"
#include "src/player/LightningStrike.h"
#include "src/player/MaxHealthPowerUp.h"
#include "src/player/MovementSettings.h"
#include "src/player/PowerUpFrequency.h"
#include "src/player/SpinDashPowerUp.h"
#include "src/player/StaminaSetting.h"
#include "src/player/WarriorAxe.h"

namespace engine {
class Animator;
class Camera;
class Collider;
class FeedbackPlayer;
class Rigidbody;
class SwipeDetector;
class Transform;
}  // namespace engine

namespace Quillmere {
class Character;
}

class BaseEnemy;

class PlayerController : public engine::Behaviour {
public:
    using StaminaSetting = ::StaminaSetting;
    using MovementSettings = ::MovementSettings;
    using DashAttackSettings = ::DashAttackSettings;
    using AutoAttackSettings = ::AutoAttackSettings;
    using PowerUp = ::PowerUp;
    using LightningStrike = ::LightningStrike;
    using BerserkerRage = ::BerserkerRage;
    using WarriorAxe = ::WarriorAxe;
    using SpinDashPowerUp = ::SpinDashPowerUp;
    using HealPowerUp = ::HealPowerUp;
    using Levelable = ::Levelable;
    using MaxHealthPowerUp = ::MaxHealthPowerUp;
    using DamageUp = ::DamageUp;
    using GoldDropPowerUp = ::GoldDropPowerUp;
    using PowerUpFrequency = ::PowerUpFrequency;

    enum class StateType { Idle = 0, Dodging = 1, DashAttack = 2, AutoAttack = 3 };

    // A move that would run into level geometry stops this far short of the point of contact.
    static constexpr float PLAYER_RADIUS = 1.0f;

    LightningStrike lightningStrike;
    BerserkerRage berserkerRage;
    WarriorAxe warriorAxe;
    SpinDashPowerUp spinDashPowerUp;
    HealPowerUp heal;
    MaxHealthPowerUp maxHealthLevel;
    DamageUp damageUp;
    GoldDropPowerUp goldDrop;
    PowerUpFrequency powerUpFrequency;
    // Raised with the new amount on every change.
    Quillmere::IntEvent onGoldChanged;

private:
    int gold = 0;
    std::string goldString = "Gold";

public:
    static PlayerController* i;

    StateType state = StateType::Idle;
    engine::Ref<engine::SwipeDetector> fingerSwipe;
    // All movement goes through it.
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<Quillmere::Character> character;
    // The point the stamina bar follows.
    engine::Ref<engine::Transform> staminaBarSocket;
    engine::Ref<engine::FeedbackPlayer> dodgeStartFeedbacks;
    engine::Ref<engine::FeedbackPlayer> dodgeEndFeedbacks;
    engine::Ref<engine::FeedbackPlayer> dashAttackFeedbacks;
    engine::Ref<engine::FeedbackPlayer> autoAttackFeedbacks;
    // Played when damage is taken and the warrior survives.
    engine::Ref<engine::FeedbackPlayer> hitFeedbacks;
    engine::Ref<engine::FeedbackPlayer> deathFeedbacks;
    engine::Ref<engine::Animator> animator;
    Quillmere::AnimatorParameter dodgeParameter{"Dodge"};
    Quillmere::AnimatorParameter dashAttackParameter{"DashAttack"};
    Quillmere::AnimatorParameter autoAttackParameter{"AutoAttack"};
    Quillmere::AnimatorParameter autoAttackSpeedParameter{"AutoAttackSpeed"};
    Quillmere::AnimatorParameter deadParameter{"IsKilled"};
    // Dash hits push enemies along the dash instead of away from the warrior.
    bool knockBackInDashDirection = false;
    float invulnerabilityTime = 0.1f;
    // Before upgrades.
    float maxHealth = 10;
    // Between death and the end screen, seconds.
    float deathDelay = 2;
    // Per second, while recharging.
    float staminaRechargeRate = 2;
    float maxStamina = 10;
    MovementSettings dodge;
    DashAttackSettings dashAttack;
    AutoAttackSettings autoAttack;

private:
    Quillmere::Timer invulnerabilityTimer;
    engine::Coroutine movementCoroutine;
    engine::Coroutine autoAttackCoroutine;
    engine::Ref<engine::Camera> cam;

public:
    // Health as a fraction of MaxHealth.
    Quillmere::FloatEvent onHealthChanged;

private:
    float health = 0;

public:
    // Stamina as a fraction of maxStamina.
    Quillmere::FloatEvent onStaminaChanged;

private:
    float stamina = 0;
    // Stamina recharges only while it is done.
    Quillmere::Timer staminaRechargeTimer;
    // Cleared to cut a running movement short.
    bool continueMovement = false;

public:
    // Raised whenever an action is refused for lack of stamina.
    engine::Event<> notEnoughStamina;

    ~PlayerController() override;

    // --- Health and stamina ---
    float MaxHealth() const;
    float Health() const { return health; }
    // Stores min(value, MaxHealth) (no lower bound) and raises onHealthChanged.
    void SetHealth(float value);
    float Stamina() const { return stamina; }
    // Stores the value as it is and raises onStaminaChanged.
    void SetStamina(float value);
    // Raises onStaminaChanged with the current fraction, changing nothing.
    void RaiseStaminaChanged();
    // False while an action's recharge delay runs; the stamina bar shows its lock meanwhile.
    bool CanChargeStamina() { return staminaRechargeTimer.IsDone(); }
    StateType State() const { return state; }
    bool IsDead() const { return health <= 0; }

    // The only way the warrior loses health. Ignored while dead, dodging or invulnerable. A
    // negative or NaN amount is refused (logged): it would heal, or leave a health that is
    // neither alive nor dead.
    void TakeDamage(float damage);
    // Upgrade levels in Upgradable order, then the gold, to the engine's preferences.
    void SaveData();

    // An operation without callers in code, for events bound in the editor: back to Idle from
    // an auto-attack.
    void EndAutoAttack();

    // --- Gold and the records' lists ---
    int Gold() const { return gold; }
    // Raises onGoldChanged and writes the HUD's gold counter.
    void SetGold(int value);
    // One coin's worth at the current gold-drop level. The sum stops at the largest int rather
    // than wrapping to a debt.
    void AddGold();
    bool TryTakeGold(int amount);
    bool HasEnoughGold(int amount) const { return gold >= amount; }
    // Each upgrade's level from the preferences, then the gold. A negative stored amount is
    // logged and read as 0.
    void InitializeUpgradablePowerUps();
    // New on every read, in these orders.
    std::array<PowerUp*, 5> PowerUps();
    std::array<Levelable*, 4> Upgradable();
    // The power-ups that are off or not unique: those that may still be offered in this run.
    std::vector<PowerUp*> AllowedPowerUps();

    // The damage of a dash hit or a blow of base damage `damage`, with the lightning and
    // damage-upgrade bonuses added.
    float GetDamage(float damage) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // What a dash keeps for its own length. One at a time: a new dash replaces it.
    struct Dash {
        engine::Vector3 dir;
        const DashAttackSettings* settings = nullptr;
        std::function<void()> endAction;
        // Reused from dash to dash, so that hitting allocates nothing once it has grown.
        std::vector<engine::Ref<BaseEnemy>> hitEnemies;
        engine::Vector3 endPos;
        bool hitWall = false;
    };

    void SetState(StateType value);
    bool TryTakeStamina(const StaminaSetting& settings);
    bool HasEnoughStamina(float amount) const { return amount <= stamina; }
    // While the game is paused (the pause button, the end screen and the shop) swipes and the
    // warrior's own frame are ignored, so that nothing starts or recharges under the pause.
    bool GamePaused() const;
    engine::Routine DeathSequence();
    void Die();

    void OnSwipe(engine::Vector2 delta);
    engine::Vector3 GetWorldDir(engine::Vector2 input);
    bool TryDashAttack(const engine::Vector3& dir);
    void DodgeStart(const engine::Vector3& dir);
    void DodgeEnd();
    engine::Routine Move(engine::Vector3 dir, engine::Vector3 b,
                         const MovementSettings& movementSettings,
                         std::function<void(float)> stepAction, std::function<void()> endAction);
    engine::Routine DashAttack(engine::Vector3 dir, const DashAttackSettings& settings,
                               std::function<void()> endAction);
    void DashHitCheck(float t);
    void EndDashAttack();
    void TryStopMovementCoroutine();
    void StopAutoAttackCoroutine();
    engine::Routine AttackChargeCoroutine();
    void TryAutoAttack();
    void OnAutoAttackAnimation();
    bool GetClosestEnemy(const std::vector<engine::Ref<engine::Collider>>& colliders,
                         BaseEnemy*& closestEnemy) const;
    engine::Vector3 BodyPosition() const;
    void PlayFeedbacks(const engine::Ref<engine::FeedbackPlayer>& feedbacks) const;

    Dash dash_;
    // The gold counter's text, kept so that rewriting it reuses the buffer.
    std::string goldText_;
};
