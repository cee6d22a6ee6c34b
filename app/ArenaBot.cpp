// The bot's frame: a gesture in progress goes on; otherwise the screens on show come first, then
// the tutorial's hint, then the fight. In this file, in order: the skill profiles and what the bot
// knows of the game as a player learns it, gestures, the screens, the tutorial, what it sees of
// the fight, and the fight's decisions.

#include "app/ArenaBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/enemies/BaseEnemy.h"
#include "src/enemies/HordeEnemy.h"
#include "src/enemies/Projectile.h"
#include "src/enemies/RangedEnemy.h"
#include "src/enemies/TrollEnemy.h"
#include "src/game/GameController.h"
#include "src/game/TriggerZone.h"
#include "src/game/UIController.h"
#include "src/player/PlayerController.h"
#include "src/tutorial/Tutorial.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_Powerup.h"
#include "src/ui/UI_Powerups.h"
#include "src/ui/UI_Upgrade.h"
#include "src/ui/UI_Upgrades.h"
#include "src/ui/kit/SetTextUI.h"

namespace arena {
namespace {

using engine::Vector2;
using engine::Vector3;
using State = PlayerController::StateType;

constexpr ArenaBot::Profile kProfiles[] = {
    // reaction, notice, shots, reserve, closes in, screen frames, light dodge floor, hunts
    {30, 0.45f, false, 0.0f, true, 45, 0.2f, false},
    {14, 0.8f, true, 0.15f, true, 30, 0.5f, false},
    {4, 1.0f, true, 0.3f, true, 20, 0.5f, true},
};

// What a player learns of the game in a few runs, as shares of the stamina bar and distances on
// the floor.
constexpr float kDodgeShare = 0.2f;
constexpr float kDashShare = 0.3f;
constexpr float kDodgeLength = 3.2f;
constexpr float kDashReach = 5.5f;
// Beyond this an enemy is out of the warrior's sight for swings, and beyond kBlowReach out of
// reach of its blows.
constexpr float kSwingSight = 2.6f;
constexpr float kBlowReach = 2.6f;
// The warrior's body, and the room a telegraph is given on top of its drawn size.
constexpr float kBody = 0.45f;
constexpr float kMargin = 0.35f;
// A shot is worth dodging when it arrives within this many seconds.
constexpr float kShotHorizon = 0.6f;
// How far the bot looks around the warrior (the whole arena fits).
constexpr float kSight = 30.0f;
constexpr float kShotSight = 12.0f;

// The bot's finger; a person's second finger would be 1.
constexpr int kFinger = 0;

// A swipe's screen length and where it starts: mid-screen, clear of the HUD's buttons.
constexpr float kSwipeLength = 160.0f;
constexpr float kSwipeStartHeight = 0.45f;

// Prefers, per coin, damage over health over gold over more frequent offers.
constexpr float kUpgradeWeights[] = {1.0f, 1.3f, 0.9f, 0.6f};

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    return Flat(b - a).magnitude();
}

std::string_view LabelOf(const engine::Ref<Quillmere::SetTextCore>& setter) {
    auto* ui = dynamic_cast<Quillmere::SetTextUI*>(setter.get());
    if (!ui || !ui->textUI) return {};
    return ui->textUI->text();
}

bool Contains(std::string_view text, std::string_view word) {
    const auto it =
        std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    return it != text.end();
}

// The price on a card: its digits, whatever groups them; -1 without any.
long long Price(std::string_view text) {
    long long value = -1;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        value = (value < 0 ? 0 : value) * 10 + (c - '0');
        if (value > 1'000'000'000'000LL) return value;
    }
    return value;
}

bool Shown(const engine::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

float ZoneRadius(const Quillmere::TriggerZone& zone) {
    const auto* ball = zone.gameObject().GetComponent<engine::SphereCollider>();
    if (!ball) return 1.0f;
    const Vector3 scale = zone.transform().lossyScale();
    return ball->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

}  // namespace

const ArenaBot::Profile& ArenaBot::profile() const {
    return kProfiles[std::clamp(skill, kMinSkill, kMaxSkill)];
}

float ArenaBot::NextRandom() {
    // splitmix64: the same sequence on every platform.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24);
}

void ArenaBot::Awake() {
    // It plays every run of the process, across the scene reloads that start them.
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ArenaBot::Update() {
    // Seeded on the first frame: the creator sets the seed and skill after Awake.
    if (!seeded_) {
        seeded_ = true;
        rng_ = 0x5EEDB07ULL ^ (static_cast<std::uint64_t>(seed) << 17) ^
               static_cast<std::uint64_t>(skill);
    }
    if (gesture_.kind != Gesture::Kind::None) {
        StepGesture();
        return;
    }
    if (PlayScreens()) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    PlayerController* warrior = PlayerController::i;
    if (!warrior || warrior->IsDead()) return;
    const Quillmere::GameController* game = Quillmere::BaseGameController::gameController;
    if (!game || game->IsNotRunning()) return;
    if (warrior_.get() != warrior) {
        warrior_ = warrior;
        dangerFrames_ = 0;
        noticed_ = false;
    }
    if (Tutorial::i && !Tutorial::i->isDone) {
        PlayTutorial(*warrior);
        return;
    }
    PlayFight(*warrior);
}

// --- Gestures ---

void ArenaBot::StepGesture() {
    Gesture& g = gesture_;
    // One finger: down, and up a frame later where the gesture ends (on the control for a tap,
    // a swipe's length away for a swipe, well inside the detector's time).
    if (g.step == 0) {
        engine::InputSource::BeginTouch(kFinger, g.from);
    } else {
        engine::InputSource::EndTouch(kFinger, g.kind == Gesture::Kind::Tap ? g.from : g.to);
        g.kind = Gesture::Kind::None;
    }
    ++g.step;
}

void ArenaBot::Tap(const engine::Button& button) {
    // An overlay canvas's world space is screen pixels; the control's middle is where a finger
    // goes, wherever its pivot is.
    std::array<Vector3, 4> corners;
    static_cast<const engine::RectTransform&>(button.transform()).GetWorldCorners(corners);
    const Vector2 middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    gesture_ = {Gesture::Kind::Tap, 0, middle, middle};
    ++tapsMade;
}

void ArenaBot::SwipeAlong(const Vector3& worldDir) {
    // The warrior turns a swipe into a world direction along the camera's heading; the bot
    // turns it back.
    const engine::Camera* camera = engine::Camera::main();
    const float heading = camera ? camera->transform().eulerAngles().y : 0.0f;
    const Vector3 local = engine::Quaternion::Euler(0, -heading, 0) * Flat(worldDir).normalized();
    const Vector2 from(static_cast<float>(engine::Screen::width()) * 0.5f,
                       static_cast<float>(engine::Screen::height()) * kSwipeStartHeight);
    gesture_ = {Gesture::Kind::Swipe, 0, from, from + Vector2(local.x, local.z) * kSwipeLength};
    ++swipesMade;
}

// --- Screens ---

bool ArenaBot::PlayScreens() {
    const Quillmere::GameController* game = Quillmere::BaseGameController::gameController;
    const Quillmere::UIController* ui = game ? game->uiController.get() : nullptr;
    if (!ui) return false;
    const bool shop = ui->upgrades && ui->upgrades->IsActive;
    const bool end = !shop && ui->endScreen && ui->endScreen->IsOpen();
    const bool offer = !shop && !end && ui->powerups && ui->powerups->IsActive;
    if (!shop && !end && !offer) {
        // A screen that comes up is read for a moment before the first tap.
        screenWait_ = profile().screenFrames;
        return false;
    }
    if (screenWait_ > 0) {
        --screenWait_;
        return true;
    }
    // A tap the screen held off (it does, for a moment after it opens) is simply made again.
    screenWait_ = profile().screenFrames;
    if (shop) return PlayShop();
    if (end) return PlayEndScreen();
    return PlayPowerUps();
}

bool ArenaBot::PlayEndScreen() {
    const UI_EndScreen& screen =
        *Quillmere::BaseGameController::gameController->uiController->endScreen;
    if (Shown(screen.restartButton.get()))
        Tap(*screen.restartButton);
    else if (Shown(screen.continueButton.get()))
        Tap(*screen.continueButton);
    return true;
}

bool ArenaBot::PlayShop() {
    const UI_Upgrades& shop =
        *Quillmere::BaseGameController::gameController->uiController->upgrades;
    const engine::Button* best = nullptr;
    float bestValue = 0;
    const int cards = static_cast<int>(
        std::min<std::size_t>(shop.powerUpObjects.size(), std::size(kUpgradeWeights)));
    for (int k = 0; k < cards; ++k) {
        const UI_Upgrade* card = shop.powerUpObjects[k].get();
        // A buy button that can be pressed is an affordable next level.
        if (!card || !card->gameObject().activeInHierarchy() || !Shown(card->button.get()))
            continue;
        const long long price = Price(LabelOf(card->costText));
        if (price <= 0) continue;
        const float value = kUpgradeWeights[k] / static_cast<float>(price);
        if (value > bestValue) {
            bestValue = value;
            best = card->button.get();
        }
    }
    if (best)
        Tap(*best);
    else if (Shown(shop.closeButton.get()))
        Tap(*shop.closeButton);
    return true;
}

bool ArenaBot::PlayPowerUps() {
    const UI_Powerups& screen =
        *Quillmere::BaseGameController::gameController->uiController->powerups;
    const PlayerController* warrior = PlayerController::i;
    // The health bar says whether the heal is what the warrior needs.
    const bool hurt =
        warrior && warrior->MaxHealth() > 0 && warrior->Health() / warrior->MaxHealth() < 0.5f;
    const engine::Button* best = nullptr;
    int bestScore = -1;
    for (const engine::Ref<UI_Powerup>& cardRef : screen.powerUpObjects) {
        const UI_Powerup* card = cardRef.get();
        if (!card || !card->gameObject().activeInHierarchy() || !Shown(card->button.get()))
            continue;
        const std::string_view title = LabelOf(card->title);
        int score = 0;
        if (Contains(title, "heal")) score = hurt ? 10 : 1;
        if (Contains(title, "spin")) score = 2;
        if (Contains(title, "berserk")) score = 3;
        if (Contains(title, "axe")) score = 4;
        if (Contains(title, "lightning")) score = 5;
        if (score > bestScore) {
            bestScore = score;
            best = card->button.get();
        }
    }
    if (best) Tap(*best);
    return true;
}

// --- The tutorial: the hint shows which swipe it wants ---

void ArenaBot::PlayTutorial(PlayerController& warrior) {
    const Tutorial& tutorial = *Tutorial::i;
    // Between phases the hint is away and nothing can be done; in the last one the warrior
    // swings on its own.
    if (tutorial.transitioning || tutorial.phase >= 2) return;
    // A swipe without the stamina for it would only cost some; a new player waits for the bar.
    if (warrior.Stamina() < warrior.maxStamina * (kDashShare + 0.05f)) return;
    SwipeAlong(tutorial.phase == 0 ? tutorial.p1Dir : tutorial.p2Dir);
    waitFrames_ = profile().screenFrames;
}

// --- What the bot sees of the fight ---

void ArenaBot::Look(const Vector3& from) {
    enemyCount_ = 0;
    threatCount_ = 0;
    static const int enemyMask = engine::LayerMask::GetMask({"Enemy"});
    static const int attackMask = engine::LayerMask::GetMask({"Projectile"});
    const int n = engine::Physics::OverlapSphereNonAlloc(from, kSight, colliders_, enemyMask);
    for (int k = 0; k < n; ++k) {
        BaseEnemy* enemy = colliders_[k]->GetComponentInParent<BaseEnemy>();
        if (!enemy || enemy->IsDead()) continue;
        // An enemy's colliders come one after another.
        if (enemyCount_ > 0 && enemies_[enemyCount_ - 1] == enemy) continue;
        enemies_[enemyCount_++] = enemy;
        if (threatCount_ >= kMaxThreats) continue;
        // The kinds' telegraphs, as drawn: the swarm's glowing strike zone in front of it, the
        // heavy's growing slam ring, the shooter's aim line at the warrior.
        if (const auto* horde = dynamic_cast<const HordeEnemy*>(enemy)) {
            if (horde->IsAttacking() && horde->triggerZone) {
                threats_[threatCount_++] = {Flat(horde->triggerZone->transform().position()),
                                            {},
                                            ZoneRadius(*horde->triggerZone) + kBody + kMargin,
                                            0,
                                            0.3f,
                                            false,
                                            true};
            }
        } else if (const auto* troll = dynamic_cast<const TrollEnemy*>(enemy)) {
            const float grown =
                troll->attackRangeIndicator ? troll->attackRangeIndicator->localScale().x : 1.0f;
            if (troll->IsAttacking() && troll->triggerZone && troll->attackVisualObject &&
                troll->attackVisualObject->activeInHierarchy()) {
                threats_[threatCount_++] = {Flat(troll->triggerZone->transform().position()),
                                            {},
                                            ZoneRadius(*troll->triggerZone) + kBody + kMargin,
                                            0,
                                            1.2f * (1 - grown),
                                            false,
                                            false};
            }
        } else if (const auto* ranged = dynamic_cast<const RangedEnemy*>(enemy)) {
            const float drawn =
                ranged->attackIndicator ? ranged->attackIndicator->localScale().x : 0.0f;
            if (ranged->IsAttacking() && ranged->attackIndicatorObject &&
                ranged->attackIndicatorObject->activeInHierarchy() && drawn > 0.75f) {
                const Vector3 at = Flat(enemy->transform().position());
                const Vector3 line = Flat(from) - at;
                threats_[threatCount_++] = {at,
                                            line.normalized(),
                                            kBody + kMargin + 0.3f,
                                            line.magnitude() + 2,
                                            1.1f * (1 - drawn),
                                            true,
                                            false};
            }
        }
    }
    if (!profile().watchesShots) return;
    const int shots =
        engine::Physics::OverlapSphereNonAlloc(from, kShotSight, colliders_, attackMask);
    for (int k = 0; k < shots && threatCount_ < kMaxThreats; ++k) {
        const Projectile* shot = colliders_[k]->GetComponentInParent<Projectile>();
        if (!shot || shot->IsEnding()) continue;
        const Vector3 dir = Flat(shot->transform().forward()).normalized();
        const float speed = std::max(shot->speed, 0.1f);
        const Vector3 at = Flat(shot->transform().position());
        // When it passes closest to the warrior.
        const float along = Vector3::Dot(Flat(from) - at, dir);
        if (along < -kBody) continue;
        threats_[threatCount_++] = {at,
                                    dir,
                                    kBody + kMargin,
                                    speed * kShotHorizon * 1.5f,
                                    std::max(along, 0.0f) / speed,
                                    false,
                                    false};
    }
}

float ArenaBot::DangerAt(const Vector3& point, float within, bool here, bool heavyOnly) const {
    float danger = 0;
    const Vector3 q = Flat(point);
    for (int k = 0; k < threatCount_; ++k) {
        const Threat& t = threats_[k];
        if (heavyOnly && t.light) continue;
        if (within > 0 && t.eta > within) continue;
        if (t.follows && !here) continue;
        const Vector3 d = q - t.at;
        float miss;
        if (t.dir.sqrMagnitude() == 0) {
            miss = d.magnitude();
        } else {
            const float along = Vector3::Dot(d, t.dir);
            if (along < 0 || along > t.length) continue;
            miss = (d - t.dir * along).magnitude();
        }
        if (miss < t.radius) danger += 1 + (t.radius - miss);
    }
    return danger;
}

bool ArenaBot::EnemyInCone(const Vector3& from, const Vector3& dir, float reach) const {
    // The aim assist takes an enemy within 30 degrees either side, or anywhere in front when close.
    constexpr float kCos30 = 0.866f;
    for (int k = 0; k < enemyCount_; ++k) {
        if (!enemies_[k]->IsTargetable()) continue;
        const Vector3 to = Flat(enemies_[k]->BodyPosition() - from);
        const float distance = to.magnitude();
        if (distance > reach || distance < 1e-3f) continue;
        const float cosine = Vector3::Dot(to / distance, dir);
        if (cosine > kCos30 || (distance < 2.0f && cosine > 0)) return true;
    }
    return false;
}

float ArenaBot::RoomAlong(const Vector3& from, const Vector3& dir, float reach) const {
    static const int worldMask = engine::LayerMask::GetMask({"World"});
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, dir, reach, worldMask, hit)) return hit.distance;
    return reach;
}

// --- Decisions ---

void ArenaBot::PlayFight(PlayerController& warrior) {
    const Vector3 at = warrior.transform().position();
    Look(at);
    shooterAt_.reset();
    float shooterDistance = 1e9f;
    for (int k = 0; k < enemyCount_; ++k) {
        if (!enemies_[k]->IsTargetable() || !dynamic_cast<const RangedEnemy*>(enemies_[k]))
            continue;
        const float d = FlatDistance(at, enemies_[k]->BodyPosition());
        if (d < shooterDistance) {
            shooterDistance = d;
            shooterAt_ = enemies_[k]->BodyPosition();
        }
    }
    const float stamina = warrior.maxStamina > 0 ? warrior.Stamina() / warrior.maxStamina : 0;
    staminaNow_ = stamina;
    // A light blow is taken rather than dodged when stamina runs low: the dodge would leave
    // nothing for a heavy one.
    const bool heavyOnly = stamina < kDodgeShare + profile().lightDodgeFloor;
    if (DangerAt(at, 0.7f, true, heavyOnly) > 0) {
        // Only an aim line: striking its shooter (or anyone in reach) moves off it as well.
        if (profile().closesIn && DangerAt(at, 0.7f) == 0 && warrior.state != State::DashAttack &&
            TryDash(warrior, at))
            return;
        // Each threat is seen, or missed, once; a seen one is answered after the reaction time.
        if (dangerFrames_ == 0) noticed_ = NextRandom() < profile().noticeChance;
        ++dangerFrames_;
        if (noticed_ && dangerFrames_ >= profile().reactionFrames && stamina >= kDodgeShare &&
            warrior.state != State::Dodging && TryDodge(at)) {
            dangerFrames_ = 0;
        }
        return;
    }
    dangerFrames_ = 0;
    if (warrior.state == State::Dodging || warrior.state == State::DashAttack) return;
    if (TryDash(warrior, at)) return;
    if (profile().closesIn) TryCloseIn(warrior, at);
}

bool ArenaBot::TryDodge(const Vector3& from, bool away) {
    constexpr int kDirections = 16;
    const float turn = NextRandom() * 6.2831853f / kDirections;
    float bestScore = -1e9f;
    Vector3 best;
    for (int k = 0; k < kDirections; ++k) {
        const float a = turn + 6.2831853f * static_cast<float>(k) / kDirections;
        const Vector3 dir(std::sin(a), 0, std::cos(a));
        const float room = RoomAlong(from, dir, kDodgeLength);
        // A swipe at an enemy in reach would be a dash, which is not immune.
        if (room < 1.2f || EnemyInCone(from, dir, kDashReach + 0.5f)) continue;
        const Vector3 land = from + dir * std::max(0.0f, room - 1.0f);
        float nearest = kSwingSight;
        // Landing in a shooter's sight but out of the blows' reach, without the stamina to dash
        // at it, pins the warrior there (it swings at the shooter from afar, holding its recharge
        // back).
        bool pinned = false;
        for (int e = 0; e < enemyCount_; ++e) {
            const float d = FlatDistance(land, enemies_[e]->BodyPosition());
            nearest = std::min(nearest, d);
            if (d > kBlowReach && d <= kSwingSight + 0.5f &&
                dynamic_cast<const RangedEnemy*>(enemies_[e]))
                pinned = true;
        }
        if (staminaNow_ - kDodgeShare >= kDashShare) pinned = false;
        // A dodge is also a step: out of a shot's way, it goes towards the nearest shooter beyond
        // a dash, as a player closes in on what it cannot otherwise reach.
        float closing = 0;
        if (!away && shooterAt_) {
            const float before = FlatDistance(from, *shooterAt_);
            if (before > kDashReach) closing = before - FlatDistance(land, *shooterAt_);
        }
        const float score = -10 * DangerAt(land, 0) + 0.3f * room +
                            (away ? 1.0f : 0.25f) * nearest - 0.08f * Flat(land).magnitude() -
                            (pinned ? 3.0f : 0.0f) + 0.6f * closing;
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    if (bestScore <= -1e9f) return false;
    SwipeAlong(best);
    waitFrames_ = 6;
    return true;
}

bool ArenaBot::TryDash(PlayerController& warrior, const Vector3& from) {
    const float stamina = warrior.Stamina() / warrior.maxStamina;
    if (stamina < kDashShare) return false;
    // Stamina is kept in hand for dodges, except for a shooter: standing off it, the warrior
    // would swing at it from afar until its stamina is gone.
    const bool spare = stamina >= kDashShare + profile().staminaReserve;
    const BaseEnemy* target = nullptr;
    float bestScore = 1e9f;
    for (int k = 0; k < enemyCount_; ++k) {
        const BaseEnemy* enemy = enemies_[k];
        if (!enemy->IsTargetable()) continue;
        if (!spare && !dynamic_cast<const RangedEnemy*>(enemy)) continue;
        const float distance = FlatDistance(from, enemy->BodyPosition());
        if (distance > kDashReach || distance < 0.8f) continue;
        // Shooters first (they never come closer), the heavy last (it shrugs a dash off).
        float score = distance;
        if (dynamic_cast<const RangedEnemy*>(enemy)) score -= 2;
        if (dynamic_cast<const TrollEnemy*>(enemy)) score += 1.5f;
        const Vector3 dir = Flat(enemy->BodyPosition() - from).normalized();
        if (DangerAt(from + dir * std::min(distance + 1, kDashReach), 0) > 0) continue;
        if (score < bestScore) {
            bestScore = score;
            target = enemy;
        }
    }
    if (!target) return false;
    SwipeAlong(target->BodyPosition() - from);
    waitFrames_ = 12;
    return true;
}

bool ArenaBot::TryCloseIn(PlayerController& warrior, const Vector3& from) {
    const float stamina = warrior.Stamina() / warrior.maxStamina;
    if (stamina < kDodgeShare) return false;
    const BaseEnemy* nearest = nullptr;
    float distance = 1e9f;
    for (int k = 0; k < enemyCount_; ++k) {
        if (!enemies_[k]->IsTargetable()) continue;
        const float d = FlatDistance(from, enemies_[k]->BodyPosition());
        if (d < distance) {
            distance = d;
            nearest = enemies_[k];
        }
    }
    if (profile().huntsShooters && stamina >= kDodgeShare + kDashShare + 0.05f) {
        float shooterDistance = 1e9f;
        for (int k = 0; k < enemyCount_; ++k) {
            if (!enemies_[k]->IsTargetable() || !dynamic_cast<const RangedEnemy*>(enemies_[k]))
                continue;
            const float d = FlatDistance(from, enemies_[k]->BodyPosition());
            if (d < shooterDistance && d > kDashReach) {
                shooterDistance = d;
                nearest = enemies_[k];
                distance = d;
            }
        }
    }
    if (!nearest || distance <= kBlowReach) return false;
    const bool shooter = dynamic_cast<const RangedEnemy*>(nearest) != nullptr;
    // The swarm comes by itself.
    if (!shooter && distance <= kSwingSight) return false;
    Vector3 dir = Flat(nearest->BodyPosition() - from).normalized();
    if (shooter && distance <= kSwingSight + 0.5f) {
        // In the shooter's sight: a swipe at it is a dash when the stamina is there. Too tired
        // for one, the warrior would swing at it from afar, each swing holding the recharge
        // back; out of its sight the stamina comes back.
        if (stamina < kDashShare) return TryDodge(from, true);
        SwipeAlong(dir);
        waitFrames_ = 12;
        return true;
    }
    if (shooter && distance - kDodgeLength <= kSwingSight + 0.5f) {
        // Into the shooter's sight only with the stamina for the dash that follows, and near
        // enough for it: a dodge at an angle when straight on would land short.
        if (stamina < kDodgeShare + kDashShare + 0.05f) return false;
        constexpr float kLand = 5.0f;
        if (distance - kDodgeLength > kLand) {
            const float cosine =
                (distance * distance + kDodgeLength * kDodgeLength - kLand * kLand) /
                (2 * kDodgeLength * distance);
            const float angle =
                std::acos(std::clamp(cosine, -1.0f, 1.0f)) * (NextRandom() < 0.5f ? 1.0f : -1.0f);
            dir = engine::Quaternion::Euler(0, angle * 57.29578f, 0) * dir;
        }
    }
    if (DangerAt(from + dir * std::min(kDodgeLength, distance), 0) > 0) return false;
    SwipeAlong(dir);
    waitFrames_ = 20;
    return true;
}

}  // namespace arena
