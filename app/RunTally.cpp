// A frame of observation, in order: a new warrior closes the last run and opens the next; the
// warrior's visible state (health, stamina, state, gold, upgrade levels); the framed enemies'
// health; the power-up screen; then the frame's hash.

#include "app/RunTally.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/enemies/BaseEnemy.h"
#include "src/enemies/EnemySpawner.h"
#include "src/enemies/HordeEnemy.h"
#include "src/enemies/RangedEnemy.h"
#include "src/enemies/TrollEnemy.h"
#include "src/game/GameController.h"
#include "src/game/UIController.h"
#include "src/player/PlayerController.h"
#include "src/tutorial/Tutorial.h"
#include "src/ui/UI_Powerups.h"

namespace arena {
namespace {

using State = PlayerController::StateType;

// The largest wave the list holds before it grows (the benchmark's crowd included).
constexpr std::size_t kTrackedReserve = 1024;

RunTally::Kind KindOf(const BaseEnemy& enemy) {
    if (dynamic_cast<const HordeEnemy*>(&enemy)) return RunTally::Horde;
    if (dynamic_cast<const RangedEnemy*>(&enemy)) return RunTally::Ranged;
    if (dynamic_cast<const TrollEnemy*>(&enemy)) return RunTally::Troll;
    return RunTally::Other;
}

}  // namespace

void RunTally::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    tracked_.reserve(kTrackedReserve);
    upgradeLevels.reserve(4);
}

void RunTally::LateUpdate() {
    PlayerController* warrior = PlayerController::i;
    if (runOpen_ && (!warrior_ || warrior_.get() != warrior)) EndRun();
    // A warrior counts once it has started (its health is set then).
    if (!runOpen_ && warrior && warrior_.get() != warrior && warrior->Health() > 0 &&
        (runLimit <= 0 || runsEnded_ < runLimit))
        BeginRun(*warrior);
    if (runOpen_ && warrior) {
        const Quillmere::GameController* game = Quillmere::BaseGameController::gameController;
        if (game && !game->IsNotRunning()) playSeconds += engine::Time::deltaTime();
        ObserveWarrior(*warrior);
        ObserveEnemies();
        ObserveScreens(*warrior);
    }
    if (Tutorial::i) {
        if (!Tutorial::i->isDone) tutorialShown = true;
        tutorialDone = Tutorial::i->isDone;
    }
    Trace(runOpen_ ? warrior : nullptr);
}

void RunTally::BeginRun(PlayerController& warrior) {
    warrior_ = warrior;
    runOpen_ = true;
    deadSeen_ = false;
    ++runs;
    wavesReached.push_back(0);
    health_ = warrior.Health();
    stamina_ = warrior.Stamina();
    gold_ = warrior.Gold();
    gold = gold_;
    state_ = static_cast<int>(warrior.state);
    const auto upgrades = warrior.Upgradable();
    upgradeLevels.clear();
    for (std::size_t k = 0; k < upgrades.size() && k < levels_.size(); ++k) {
        levels_[k] = upgrades[k]->level;
        upgradeLevels.emplace_back(upgrades[k]->name, upgrades[k]->level);
    }
    offerOpen_ = false;
    tracked_.clear();
    // Without a tutorial in the game there is none to do: the waves start at once.
    if (!Tutorial::i) tutorialDone = true;
}

void RunTally::EndRun() {
    runOpen_ = false;
    if (deadSeen_) ++runsEnded_;
}

void RunTally::ObserveWarrior(PlayerController& warrior) {
    const float health = warrior.Health();
    if (health < health_) damageTaken += health_ - std::max(health, 0.0f);
    health_ = std::max(health, 0.0f);
    if (!deadSeen_ && warrior.IsDead()) {
        deadSeen_ = true;
        ++deaths;
    }

    // An action shows as the state it puts the warrior in, and the stamina it took: a dodge that
    // replaces a dodge keeps the state but takes its stamina again.
    const float stamina = warrior.Stamina();
    const bool paid = stamina < stamina_ - 1e-4f;
    const State state = warrior.state;
    const bool entered = static_cast<int>(state) != state_;
    if (state == State::Dodging && (entered || paid)) ++dodges;
    if (state == State::DashAttack && (entered || paid)) ++dashes;
    if (state == State::AutoAttack && paid) ++swings;
    stamina_ = stamina;
    state_ = static_cast<int>(state);

    const int gold = warrior.Gold();
    if (gold > gold_) goldEarned += gold - gold_;
    if (gold < gold_) goldSpent += gold_ - gold;
    gold_ = gold;
    this->gold = gold;

    const auto upgrades = warrior.Upgradable();
    for (std::size_t k = 0; k < upgrades.size() && k < levels_.size(); ++k) {
        const int level = upgrades[k]->level;
        if (level > levels_[k]) upgradesBought += level - levels_[k];
        levels_[k] = level;
        if (k < upgradeLevels.size()) upgradeLevels[k].second = level;
    }
    if (EnemySpawner::i)
        wavesReached.back() = std::max(wavesReached.back(), EnemySpawner::i->WaveCount());
}

void RunTally::ObserveEnemies() {
    // Enemies that are gone are forgotten first: a new one may later take the same address.
    std::erase_if(tracked_, [](const Tracked& t) { return !t.enemy; });
    for (Tracked& t : tracked_) {
        const float health = std::max(t.enemy->Health(), 0.0f);
        if (health < t.health) damageDealt += t.health - health;
        if (t.health > 0 && health <= 0) ++kills[t.kind];
        t.health = health;
    }
    const EnemySpawner* spawner = EnemySpawner::i;
    if (!spawner || !spawner->targetGroup) return;
    // The camera frames every live enemy: that is where new ones are seen.
    for (const auto& member : spawner->targetGroup->members()) {
        if (!member.target) continue;
        BaseEnemy* enemy = member.target->GetComponent<BaseEnemy>();
        if (!enemy) continue;
        const auto at =
            std::lower_bound(tracked_.begin(), tracked_.end(), enemy,
                             [](const Tracked& t, const BaseEnemy* key) { return t.key < key; });
        if (at != tracked_.end() && at->key == enemy) continue;
        tracked_.insert(at, Tracked{enemy, engine::Ref<BaseEnemy>(enemy), KindOf(*enemy),
                                    std::max(enemy->Health(), 0.0f)});
    }
}

void RunTally::ObserveScreens(PlayerController& warrior) {
    const Quillmere::GameController* game = Quillmere::BaseGameController::gameController;
    const Quillmere::UIController* ui = game ? game->uiController.get() : nullptr;
    const bool open = ui && ui->powerups && ui->powerups->IsActive;
    const auto powerUps = warrior.PowerUps();
    if (open && !offerOpen_) {
        for (std::size_t k = 0; k < powerUps.size(); ++k)
            offerEnabled_[k] = powerUps[k]->enabled;
        offerHealth_ = warrior.Health();
    }
    if (!open && offerOpen_) {
        // The one switched on by the choice; a heal taken again shows only in the health bar.
        const char* taken = nullptr;
        for (std::size_t k = 0; k < powerUps.size(); ++k)
            if (powerUps[k]->enabled && !offerEnabled_[k]) taken = powerUps[k]->name.c_str();
        if (!taken && warrior.Health() > offerHealth_) taken = warrior.heal.name.c_str();
        if (taken) powerUpsTaken.emplace_back(taken);
    }
    offerOpen_ = open;
}

void RunTally::Mix(std::uint64_t value) {
    // FNV-1a over the value's bytes.
    for (int k = 0; k < 8; ++k) {
        traceHash ^= (value >> (8 * k)) & 0xff;
        traceHash *= 0x100000001b3ULL;
    }
}

void RunTally::Trace(const PlayerController* warrior) {
    ++tracedFrames;
    Mix(static_cast<std::uint64_t>(engine::Time::frameCount()));
    if (!warrior) return;
    const engine::Vector3 at = warrior->transform().position();
    Mix(std::bit_cast<std::uint32_t>(at.x));
    Mix(std::bit_cast<std::uint32_t>(at.z));
    Mix(std::bit_cast<std::uint32_t>(warrior->Health()));
    Mix(std::bit_cast<std::uint32_t>(warrior->Stamina()));
    Mix(static_cast<std::uint64_t>(warrior->Gold()));
    Mix(static_cast<std::uint64_t>(warrior->state));
    Mix(tracked_.size());
    // Summed, so that the list's order (by address) does not matter.
    std::uint64_t enemies = 0;
    for (const Tracked& t : tracked_) {
        if (!t.enemy) continue;
        const engine::Vector3 e = t.enemy->BodyPosition();
        std::uint64_t z = std::bit_cast<std::uint32_t>(e.x) ^
                          (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(e.z)) << 32);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        enemies += z ^ (z >> 27);
    }
    Mix(enemies);
}

}  // namespace arena
