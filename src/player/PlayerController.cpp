/*
 * Runs the warrior as a small state machine. Idle charges up to AutoAttack, and a swipe starts a
 * dash if there is something to aim at, otherwise a dodge; both return to Idle through their end
 * action. Update handles charging, stamina and auto-attacks, while dash and dodge share the Move
 * coroutine, which steps with physics. Health, stamina and gold change through setters that also
 * raise their events, so the displays follow. Upgrades and gold are loaded in Start, before health
 * is filled, and saved on pause and quit.
 */
#include "src/player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/input/SwipeDetector.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "src/enemies/BaseEnemy.h"
#include "src/game/AnimatorExtension.h"
#include "src/game/Character.h"
#include "src/game/GameController.h"
#include "src/game/UIController.h"
#include "src/tutorial/Tutorial.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_Fillbar.h"
#include "src/util/NumberFormatter.h"

using engine::Vector3;
using Quillmere::AnimatorExtension;

PlayerController* PlayerController::i = nullptr;

namespace {

const char* StateName(PlayerController::StateType state) {
    switch (state) {
        case PlayerController::StateType::Idle:
            return "Idle";
        case PlayerController::StateType::Dodging:
            return "Dodging";
        case PlayerController::StateType::DashAttack:
            return "DashAttack";
        case PlayerController::StateType::AutoAttack:
            return "AutoAttack";
    }
    // Reached only by a value outside the enum; the switch has no default so that a compiler can
    // warn about a new state left out.
    return "Unknown";
}

// Null when there is no game controller or it has no UI, so callers test the result before using
// it.
Quillmere::UIController* HudOfTheRun() {
    Quillmere::GameController* gc = Quillmere::BaseGameController::gameController;
    return gc ? gc->uiController.get() : nullptr;
}

}  // namespace

PlayerController::~PlayerController() {
    // Cleared only if it still points here, so a controller that has since taken over stays
    // published.
    if (i == this) i = nullptr;
}

// --- Health and stamina ---

float PlayerController::MaxHealth() const {
    // The upgrade acts as a share of the base: 100 with amount 0.1 at level 2 gives 120.
    return maxHealth * (1 + maxHealthLevel.GetMultiplier());
}

// Caps at the maximum but not at zero, so a fatal blow may leave health negative. Listeners
// receive the fraction of the maximum, not the points.
void PlayerController::SetHealth(float value) {
    const float max = MaxHealth();
    health = std::min(value, max);
    onHealthChanged.Invoke(health / max);
}

void PlayerController::SetStamina(float value) {
    stamina = value;
    RaiseStaminaChanged();
}

void PlayerController::RaiseStaminaChanged() {
    onStaminaChanged.Invoke(stamina / maxStamina);
}

void PlayerController::SetState(StateType value) {
    engine::Debug::Log(std::string("State set to: ") + StateName(value));
    state = value;
}

void PlayerController::TakeDamage(float damage) {
    // A dodge makes the warrior immune for as long as its state lasts, and each accepted hit opens
    // a further window in which others are ignored.
    if (IsDead() || state == StateType::Dodging || !invulnerabilityTimer.IsDone()) return;
    // NaN needs its own test because it compares false with everything; let through, it would turn
    // health into NaN. A negative damage would heal.
    if (std::isnan(damage) || damage < 0) {
        engine::Debug::LogWarning("The warrior ignores a damage of " + std::to_string(damage),
                                  this);
        return;
    }
    SetHealth(health - damage);
    invulnerabilityTimer.Start();
    if (IsDead()) {
        Die();
    } else {
        PlayFeedbacks(hitFeedbacks);
    }
}

void PlayerController::Die() {
    if (animator) AnimatorExtension::SetTrigger(*animator, deadParameter);
    PlayFeedbacks(deathFeedbacks);
    // The order matters: stopping everything ends a running move or attack charge, and doing it
    // after the next line would stop the death sequence too.
    StopAllCoroutines();
    StartCoroutine(DeathSequence());
}

engine::Routine PlayerController::DeathSequence() {
    co_await engine::WaitForSeconds(deathDelay);
    // Fetched after the wait, because the HUD may have changed or gone during the delay.
    Quillmere::UIController* hud = HudOfTheRun();
    if (hud && hud->endScreen) {
        hud->endScreen->Open(false);
    } else {
        engine::Debug::LogError("The warrior died, but the game has no end screen to open", this);
    }
}

// Either takes the full cost or takes nothing and raises notEnoughStamina. Code that asks every
// frame should test HasEnoughStamina first, or the event would fire every frame.
bool PlayerController::TryTakeStamina(const StaminaSetting& settings) {
    if (!HasEnoughStamina(settings.staminaCost)) {
        notEnoughStamina.Invoke();
        return false;
    }
    SetStamina(stamina - settings.staminaCost);
    // Recharging in Update waits for this timer; a move with no delay leaves a wait already under
    // way untouched.
    if (settings.staminaRechargeDelay > 0)
        staminaRechargeTimer.StartOnce(settings.staminaRechargeDelay);
    return true;
}

// A scene without a game controller counts as running.
bool PlayerController::GamePaused() const {
    const Quillmere::GameController* gc = Quillmere::BaseGameController::gameController;
    return gc && gc->IsPaused();
}

void PlayerController::SaveData() {
    // Levels and gold are written together before the one Save, so a purchase is stored with both
    // its level and its price.
    for (Levelable* upgrade : Upgradable())
        upgrade->SaveLevel();
    engine::PlayerPrefs::SetInt(goldString, gold);
    engine::PlayerPrefs::Save();
}

void PlayerController::EndAutoAttack() {
    // A late call during a dash or dodge must not cut that state short.
    if (state == StateType::AutoAttack) SetState(StateType::Idle);
}

// --- Gold and the records' lists ---

void PlayerController::SetGold(int value) {
    gold = value;
    // Listeners are told even when there is no HUD to show the amount.
    onGoldChanged.Invoke(value);
    Quillmere::UIController* hud = HudOfTheRun();
    if (!hud || !hud->goldCounter) return;
    goldText_.clear();
    Quillmere::AppendNumber(goldText_, value, "0");
    hud->goldCounter->SetText(goldText_);
}

void PlayerController::AddGold() {
    // Added in 64 bits so the sum cannot overflow: 2147483640 plus 10 stops at 2147483647 instead
    // of turning negative.
    const long long sum = static_cast<long long>(gold) + goldDrop.GetGoldAmount();
    SetGold(static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
}

bool PlayerController::TryTakeGold(int amount) {
    // Having exactly the price is enough and leaves 0.
    if (gold < amount) return false;
    SetGold(gold - amount);
    return true;
}

void PlayerController::InitializeUpgradablePowerUps() {
    for (Levelable* upgrade : Upgradable())
        upgrade->LoadLevel();
    const int stored = engine::PlayerPrefs::GetInt(goldString, 0);
    if (stored < 0) {
        engine::Debug::LogWarning(
            "The stored gold " + std::to_string(stored) + " is negative; using 0", this);
    }
    SetGold(std::max(0, stored));
}

// In-run power-ups, as pointers to this object's own members: they are valid only while the
// controller lives and must not be deleted. The array size must match the list, since a missing
// entry would be null and the loops here don't test for it.
std::array<PowerUp*, 5> PlayerController::PowerUps() {
    return {&lightningStrike, &berserkerRage, &warriorAxe, &spinDashPowerUp, &heal};
}

// The saved upgrades; a new one must be added here to be loaded and saved with the others.
std::array<Levelable*, 4> PlayerController::Upgradable() {
    return {&maxHealthLevel, &damageUp, &goldDrop, &powerUpFrequency};
}

std::vector<PowerUp*> PlayerController::AllowedPowerUps() {
    std::vector<PowerUp*> allowed;
    for (PowerUp* p : PowerUps()) {
        // One that is already on is offered again only if it is not unique.
        if (!p->enabled || !p->unique) allowed.push_back(p);
    }
    return allowed;
}

float PlayerController::GetDamage(float damage) const {
    // Bonuses are added, not multiplied: 5 base, 3 from lightning and 0.1 × 4 levels make 8.4.
    return damage + lightningStrike.GetDamage() + damageUp.GetMultiplier();
}

// --- Swipes: dodge or dash ---

void PlayerController::OnSwipe(engine::Vector2 delta) {
    if (IsDead() || GamePaused()) return;
    // A swipe without a direction (or a broken one) asks for nothing.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || delta.sqrMagnitude() == 0) return;
    // A charge left running would finish during the dash or dodge and overwrite its state with
    // AutoAttack. Update starts a new one once the warrior is Idle.
    StopAutoAttackCoroutine();
    const Vector3 dir = GetWorldDir(delta);
    Vector3 dashDir;
    // The dash comes first; with no target in reach or too little stamina for it, the swipe goes
    // on to the dodge.
    if (Tutorial::AllowsDashAttack(dir, dashDir) && TryDashAttack(dashDir)) return;
    if (!TryTakeStamina(dodge)) return;
    Vector3 dodgeDir;
    if (Tutorial::AllowsDodge(dashDir, dodgeDir)) DodgeStart(dodgeDir);
}

Vector3 PlayerController::GetWorldDir(engine::Vector2 input) {
    if (!cam) cam = engine::Camera::main();
    // Only the camera's heading is used, so its tilt cannot send the warrior into the ground.
    // Normalizing makes the length of the swipe irrelevant.
    const float heading = cam ? cam->transform().eulerAngles().y : 0.0f;
    return engine::Quaternion::Euler(0, heading, 0) * Vector3(input.x, 0, input.y).normalized();
}

bool PlayerController::TryDashAttack(const Vector3& dir) {
    Vector3 aimed;
    const float reach = dashAttack.movementDistance + dashAttack.dashAttackExtraRange;
    // Aiming comes before payment, so a swipe with no target costs no dash stamina.
    if (!dashAttack.autoAim.ShouldAutoAim(BodyPosition(), reach, dir, aimed)) return false;
    if (!TryTakeStamina(dashAttack)) return false;
    if (animator) AnimatorExtension::SetTrigger(*animator, dashAttackParameter);
    PlayFeedbacks(dashAttackFeedbacks);
    // A swipe can arrive during another move, and two Move coroutines would both drive the body.
    TryStopMovementCoroutine();
    spinDashPowerUp.TryPlayFeedbacks(warriorAxe.enabled);
    SetState(StateType::DashAttack);
    movementCoroutine = StartCoroutine(DashAttack(aimed, dashAttack, [this] { EndDashAttack(); }));
    return true;
}

void PlayerController::EndDashAttack() {
    spinDashPowerUp.TryStopFeedbacks();
    SetState(StateType::Idle);
}

void PlayerController::DodgeStart(const Vector3& dir) {
    PlayFeedbacks(dodgeStartFeedbacks);
    if (animator) AnimatorExtension::SetBool(*animator, dodgeParameter, true);
    SetState(StateType::Dodging);
    TryStopMovementCoroutine();
    const Vector3 from = BodyPosition();
    Vector3 target = from + dir * dodge.movementDistance;
    engine::RaycastHit hit;
    // A wall on the path shortens the dodge, stopping the body's centre one radius before it. The
    // duration stays the same, so a shortened dodge is slower.
    if (engine::Physics::Raycast(from, dir, dodge.movementDistance,
                                 engine::LayerMask::GetMask({"World"}), hit)) {
        target = from + dir * (hit.distance - PLAYER_RADIUS);
    }
    movementCoroutine = StartCoroutine(Move(dir, target, dodge, nullptr, [this] { DodgeEnd(); }));
}

void PlayerController::DodgeEnd() {
    SetState(StateType::Idle);
    if (animator) AnimatorExtension::SetBool(*animator, dodgeParameter, false);
    PlayFeedbacks(dodgeEndFeedbacks);
}

// Moves the body from where it stands to b, one step per physics update. The settings are held by
// reference across the waits, so they must outlive the coroutine; the callers pass members of this
// controller. stepAction gets the raw progress, not the curve's value.
engine::Routine PlayerController::Move(Vector3 dir, Vector3 b,
                                       const MovementSettings& movementSettings,
                                       std::function<void(float)> stepAction,
                                       std::function<void()> endAction) {
    continueMovement = true;
    if (body) body->MoveRotation(engine::Quaternion::LookRotation(dir));
    const Vector3 a = BodyPosition();
    float t = 0;
    co_await engine::WaitForFixedUpdate();
    while (true) {
        // A 0.02 s step in a 0.4 s move adds 0.05, so the move takes about 20 steps.
        t += engine::Time::fixedDeltaTime() / movementSettings.movementDuration;
        const float fraction = movementSettings.movementCurve.Evaluate(t);
        if (!continueMovement) co_return;
        if (stepAction) stepAction(t);
        // The clamp keeps a curve that overshoots from carrying the body past either end, perhaps
        // into a wall.
        if (body) body->MovePosition(a + (b - a) * engine::Mathf::Clamp01(fraction));
        if (t > 1) {
            if (stepAction) stepAction(t);
            // Lands exactly on b even if the curve does not end at 1.
            if (body) body->MovePosition(b);
            if (endAction) endAction();
            co_return;
        }
        co_await engine::WaitForFixedUpdate();
    }
}

engine::Routine PlayerController::DashAttack(Vector3 dir, const DashAttackSettings& settings,
                                             std::function<void()> endAction) {
    const Vector3 from = BodyPosition();
    dash_.dir = dir;
    dash_.settings = &settings;
    // Copied before it is moved into Move below, because DashHitCheck needs it to end the dash
    // early.
    dash_.endAction = endAction;
    dash_.hitEnemies.clear();
    dash_.endPos = from + dir * settings.movementDistance;
    dash_.hitWall = false;
    engine::RaycastHit hit;
    // The ray also covers the extra range, so a wall just past the dash counts as hit and is
    // reported to the enemies struck.
    if (engine::Physics::Raycast(from, dir,
                                 settings.movementDistance + settings.dashAttackExtraRange,
                                 engine::LayerMask::GetMask({"World"}), hit)) {
        dash_.hitWall = true;
        dash_.endPos = from + dir * (hit.distance - PLAYER_RADIUS);
    }
    co_await Move(
        dir, dash_.endPos, settings, [this](float t) { DashHitCheck(t); }, std::move(endAction));
}

void PlayerController::DashHitCheck(float t) {
    const DashAttackSettings& settings = *dash_.settings;
    Quillmere::TriggerZone* zone =
        spinDashPowerUp.enabled ? settings.spinTrigger.get() : settings.trigger.get();
    if (!zone) return;
    const auto& targets = zone->targets;
    // The size is read again on each pass, and each reference is tested, because a hit may change
    // the zone's list.
    for (std::size_t k = 0; k < targets.size(); ++k) {
        engine::Collider* collider = targets[k].get();
        if (!collider) continue;
        BaseEnemy* enemy = collider->GetComponent<BaseEnemy>();
        if (!enemy) continue;
        const auto& hit = dash_.hitEnemies;
        // The zone is checked on every step of the dash, so this list is what limits an enemy to
        // one hit per dash.
        if (std::any_of(hit.begin(), hit.end(),
                        [enemy](const auto& e) { return e.get() == enemy; }))
            continue;
        if (enemy->IsDead()) break;
        const Vector3 direction = knockBackInDashDirection
                                      ? dash_.dir
                                      : (enemy->BodyPosition() - BodyPosition()).normalized();
        // The second argument is the time left in the dash: at t = 0.25 of 0.4 s it is 0.3 s.
        enemy->Hit(GetDamage(settings.damage), (1 - t) * settings.movementDuration, dash_.endPos,
                   direction, dash_.hitWall);
        lightningStrike.TryPlayEnemyHitLightning(*enemy);
        dash_.hitEnemies.emplace_back(enemy);
        if (enemy->knockBackEnabled) continue;
        // An enemy that cannot be pushed stops the dash against it, and those hit before it stay
        // where they are.
        TryStopMovementCoroutine();
        // Stopping the coroutine does not run its end action, so it is called here to return the
        // state to Idle.
        if (dash_.endAction) dash_.endAction();
        continueMovement = false;
        // Enemies struck earlier may have been destroyed since, hence the test.
        for (const auto& struck : dash_.hitEnemies) {
            if (!struck) continue;
            struck->StopKnockBack();
            struck->KnockBackEnd();
        }
    }
}

void PlayerController::TryStopMovementCoroutine() {
    StopCoroutine(movementCoroutine);
}

void PlayerController::StopAutoAttackCoroutine() {
    StopCoroutine(autoAttackCoroutine);
    autoAttackCoroutine = engine::Coroutine();
}

// --- Auto-attack ---

engine::Routine PlayerController::AttackChargeCoroutine() {
    // The delay starts over whenever a swipe cancels the charge.
    co_await engine::WaitForSeconds(autoAttack.attackStartDelay);
    SetState(StateType::AutoAttack);
}

void PlayerController::TryAutoAttack() {
    // The ring's visibility is worked out first and written once: switching an object off and on
    // again every frame would re-register its renderers every frame.
    bool showIndicator = false;
    BaseEnemy* closest = nullptr;
    if (autoAttack.detectRange && GetClosestEnemy(autoAttack.detectRange->targets, closest)) {
        Vector3 towards = closest->BodyPosition() - BodyPosition();
        // Flattened so the warrior turns without leaning; an enemy straight above or below gives
        // no direction and no turn.
        towards.y = 0;
        if (body && towards.sqrMagnitude() > 0) {
            const engine::Quaternion target = engine::Quaternion::LookRotation(towards);
            // Turns by a share of the remaining angle: 0.02 s at a factor of 10 covers a fifth of
            // it. The clamp stops a long frame from overshooting.
            body->SetRotation(engine::Quaternion::Slerp(
                body->rotation(), target,
                engine::Mathf::Clamp01(engine::Time::deltaTime() * autoAttack.rotationFactor)));
        }
        // Asked first so that waiting for stamina does not raise notEnoughStamina every frame.
        if (HasEnoughStamina(autoAttack.staminaCost)) {
            showIndicator = true;
            if (autoAttack.autoAttackTimer.IsDone() && Tutorial::AllowsAutoAttack()) {
                const float multiplier = berserkerRage.GetAttackRateMultiplier();
                // attackRate is the time between blows, so it is divided: 1 s at a multiplier of 2
                // becomes 0.5 s. The animation is sped up by the same multiplier to keep pace.
                autoAttack.autoAttackTimer.StartOnce(autoAttack.attackRate / multiplier);
                if (TryTakeStamina(autoAttack)) {
                    if (animator) {
                        AnimatorExtension::SetFloat(*animator, autoAttackSpeedParameter,
                                                    multiplier);
                        AnimatorExtension::SetTrigger(*animator, autoAttackParameter);
                    }
                    PlayFeedbacks(autoAttackFeedbacks);
                }
            }
        }
    }
    if (engine::GameObject* ring = autoAttack.autoAttackRangeIndicator.get();
        ring && ring->activeSelf() != showIndicator) {
        ring->SetActive(showIndicator);
    }
}

// The blow lands here, when the character's animation reports it, not when the attack is
// triggered. It strikes every living enemy then in attackRange, not just the one faced.
void PlayerController::OnAutoAttackAnimation() {
    if (!autoAttack.attackRange) return;
    const auto& targets = autoAttack.attackRange->targets;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        engine::Collider* collider = targets[k].get();
        if (!collider) continue;
        BaseEnemy* enemy = collider->GetComponent<BaseEnemy>();
        if (!enemy || enemy->IsDead()) continue;
        enemy->TryTakeDamage(GetDamage(autoAttack.damage));
        lightningStrike.TryPlayEnemyHitLightning(*enemy);
    }
}

bool PlayerController::GetClosestEnemy(const std::vector<engine::Ref<engine::Collider>>& colliders,
                                       BaseEnemy*& closestEnemy) const {
    closestEnemy = nullptr;
    float best = std::numeric_limits<float>::max();
    const Vector3 from = BodyPosition();
    for (std::size_t k = 0; k < colliders.size(); ++k) {
        engine::Collider* collider = colliders[k].get();
        if (!collider) continue;
        BaseEnemy* enemy = collider->GetComponent<BaseEnemy>();
        if (!enemy || !enemy->IsTargetable()) continue;
        Vector3 p = enemy->BodyPosition();
        // Height is ignored, so a flying or raised enemy is ranked by its distance on the ground.
        // On a tie the first in the list wins.
        p.y = from.y;
        const float distance = Vector3::Distance(from, p);
        if (distance < best) {
            best = distance;
            closestEnemy = enemy;
        }
    }
    return closestEnemy != nullptr;
}

Vector3 PlayerController::BodyPosition() const {
    return body ? body->position() : transform().position();
}

void PlayerController::PlayFeedbacks(const engine::Ref<engine::FeedbackPlayer>& feedbacks) const {
    if (feedbacks) feedbacks->PlayFeedbacks();
}

// --- Engine callbacks ---

void PlayerController::Awake() {
    // Published in Awake so that other objects can find the warrior in their Start.
    i = this;
    cam = engine::Camera::main();
    if (fingerSwipe) fingerSwipe->onSwipe.AddListener(this, &PlayerController::OnSwipe);
    if (character)
        character->onAutoAttackAnimation.AddListener(this,
                                                     &PlayerController::OnAutoAttackAnimation);
    invulnerabilityTimer = Quillmere::Timer(invulnerabilityTime, true);
    staminaRechargeTimer = Quillmere::Timer(1, true);
    autoAttack.autoAttackTimer = Quillmere::Timer(autoAttack.attackRate, true);
}

void PlayerController::Start() {
    if (!cam) cam = engine::Camera::main();
    if (Quillmere::UIController* hud = HudOfTheRun(); hud && hud->healthBar)
        hud->healthBar->Initialize(onHealthChanged);
    // Levels must be loaded before health is filled below, since they raise the maximum.
    InitializeUpgradablePowerUps();
    for (PowerUp* p : PowerUps()) {
        // Runs the effects of power-ups already marked as on. Upgrades are not in this list,
        // because their Enable would raise the level just loaded.
        if (p->enabled) p->Enable();
    }
    SetHealth(MaxHealth());
    SetStamina(maxStamina);
}

void PlayerController::Update() {
    if (IsDead() || GamePaused()) return;
    // The running test keeps Update from starting a second charge on each frame of the delay.
    if (state == StateType::Idle && !autoAttackCoroutine.isRunning() &&
        Tutorial::AllowsAutoAttack())
        autoAttackCoroutine = StartCoroutine(AttackChargeCoroutine());
    if (staminaRechargeTimer.IsDone() && stamina < maxStamina)
        SetStamina(stamina + engine::Time::deltaTime() * staminaRechargeRate);
    if (state == StateType::AutoAttack) TryAutoAttack();
}

void PlayerController::OnApplicationPause(bool pause) {
    if (pause) SaveData();
}

void PlayerController::OnApplicationQuit() {
    SaveData();
}

void PlayerController::OnDestroy() {
    // Mirrors the listeners added in Awake, so neither event calls into a destroyed controller.
    if (fingerSwipe) fingerSwipe->onSwipe.RemoveListener(this, &PlayerController::OnSwipe);
    if (character)
        character->onAutoAttackAnimation.RemoveListener(this,
                                                        &PlayerController::OnAutoAttackAnimation);
    if (i == this) i = nullptr;
}
