/*
 * Runs the fight from one coroutine begun in Start: Spawn turns a recipe into enemies, WaveClear
 * suspends until they are gone, makes the offer and pauses, and the loop goes round. SpawnEnemy
 * adds to both alive_ and aliveEnemies; OnEnemyDied and DropVanished take from both, and the wait
 * in WaveClear ends on that count. waveCount rises before a wave's enemies are made, so their
 * level, the counter on screen and the offer all go by the current wave's number.
 */
#include "src/enemies/EnemySpawner.h"

#include <algorithm>
#include <string>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "src/enemies/BaseEnemy.h"
#include "src/game/GameController.h"
#include "src/game/UIController.h"
#include "src/player/PlayerController.h"
#include "src/tutorial/Tutorial.h"
#include "src/ui/UI_Powerups.h"
#include "src/util/DevLog.h"
#include "src/util/RandomExtensions.h"

EnemySpawner* EnemySpawner::i = nullptr;

namespace {

// Null when there is no game controller or it has no UI; callers then do without the display.
Quillmere::UIController* Hud() {
    Quillmere::GameController* gc = Quillmere::BaseGameController::gameController;
    return gc ? gc->uiController.get() : nullptr;
}

// No tutorial counts as done. The instance is looked up on each call, so a tutorial that goes away
// during the wait ends the wait too.
bool TutorialDone() {
    return !Tutorial::i || Tutorial::i->isDone;
}

}  // namespace

void EnemySpawner::Awake() {
    i = this;
}

void EnemySpawner::Start() {
    StartCoroutine(SpawnRoutine());
}

void EnemySpawner::OnDestroy() {
    // Enemies that outlive the spawner must not report their deaths to it.
    for (const auto& enemy : alive_) {
        if (enemy) enemy->onDeath.RemoveListener(this, &EnemySpawner::OnEnemyDied);
    }
    alive_.clear();
    // Cleared only while it still points here, so that another spawner which has since taken the
    // place stays reachable.
    if (i == this) i = nullptr;
}

engine::Routine EnemySpawner::SpawnRoutine() {
    if (!TutorialDone()) co_await engine::WaitUntil([] { return TutorialDone(); });
    // Goes by index and reads the size afresh each pass, because the list could change during the
    // wait and an iterator might not survive that.
    for (std::size_t k = 0; k < startingWaves.size(); ++k) {
        Spawn(startingWaves[k]);
        co_await WaveClear();
    }
    if (randomWaves.empty()) {
        Quillmere::DevLog::LogError(this, "EnemySpawner",
                                    "No random waves to draw from: no more waves come");
        co_return;
    }
    while (true) {
        // Drawn by value: the list may change while the wave is fought.
        const Wave wave = Quillmere::RandomExtensions::GetRandom(randomWaves);
        Spawn(wave);
        co_await WaveClear();
    }
}

void EnemySpawner::Spawn(const Wave& wave) {
    // Counted first, since GetEnemyLevel and the error text in SpawnKind read it.
    ++waveCount;
    if (Quillmere::UIController* hud = Hud(); hud && hud->waveCounter)
        hud->waveCounter->SetText(std::to_string(waveCount));
    // These raw pointers are used only until this call returns, with no wait in between; the next
    // wave builds the list anew.
    points_.clear();
    for (const auto& point : spawnPoints) {
        if (point) points_.push_back(point.get());
    }
    // NextSpawnPoint searches from the front, so this shuffle is what makes its choice random.
    Quillmere::RandomExtensions::Shuffle(points_);
    const int a = wave.horde.GetRandom();
    const int b = wave.ranged.GetRandom();
    const int c = wave.troll.GetRandom();
    const int level = GetEnemyLevel();
    // The kinds share points_, so the order decides who goes short. With 5 usable points and 4
    // horde, 2 ranged and 1 troll, the horde takes 4, one ranged enemy the fifth, and the other
    // two stand at the spawner.
    SpawnKind(horde, a, "horde", level);
    SpawnKind(ranged, b, "ranged", level);
    SpawnKind(troll, c, "troll", level);
}

void EnemySpawner::SpawnKind(const engine::Prefab& enemyTemplate, int count, const char* kind,
                             int level) {
    // Tested before the template, so a kind that the wave does not use may lack one without an
    // error.
    if (count <= 0) return;
    if (!enemyTemplate) {
        Quillmere::DevLog::LogError(this, "EnemySpawner",
                                    "Wave " + std::to_string(waveCount) + " has no " + kind +
                                        " template: its " + std::to_string(count) + " " + kind +
                                        " enemies are left out");
        return;
    }
    for (int k = 0; k < count; ++k)
        SpawnEnemy(enemyTemplate, NextSpawnPoint(), level);
}

const engine::Transform& EnemySpawner::NextSpawnPoint() {
    const PlayerController* warrior = PlayerController::i;
    // A point that is too near is passed over but stays in the list, while the chosen one is
    // erased so that no other enemy of the wave gets it. With a minimum of 2, a point at exactly 2
    // is refused.
    for (auto it = points_.begin(); it != points_.end(); ++it) {
        // Without a warrior every point is far enough from it.
        if (warrior && engine::Vector3::Distance(
                           (*it)->position(), warrior->transform().position()) <= minDistFromPlayer)
            continue;
        // Refers to the transform itself, not to the list entry, so it outlives the erase.
        const engine::Transform& point = **it;
        points_.erase(it);
        return point;
    }
    Quillmere::DevLog::LogError(this, "", "Spawn points blocked");
    return transform();
}

BaseEnemy* EnemySpawner::SpawnEnemy(const engine::Prefab& enemyTemplate,
                                    const engine::Transform& pos, int level) {
    engine::GameObject* go =
        engine::Object::Instantiate(enemyTemplate, pos.position(), pos.rotation());
    if (!go) return nullptr;
    BaseEnemy* enemy = go->GetComponent<BaseEnemy>();
    if (!enemy) {
        Quillmere::DevLog::LogError(this, "EnemySpawner",
                                    "'" + enemyTemplate.name() + "' is not an enemy");
        engine::Object::DestroyImmediate(*go);
        return nullptr;
    }
    enemy->SetLevel(level);
    if (targetGroup) targetGroup->AddMember(&go->transform(), 1, 1);
    // Goes together with the alive_ entry: OnEnemyDied counts only enemies listed there, and
    // OnDestroy finds the listeners to remove through it.
    enemy->onDeath.AddListener(this, &EnemySpawner::OnEnemyDied);
    alive_.emplace_back(enemy);
    ++aliveEnemies;
    return enemy;
}

void EnemySpawner::OnEnemyDied(engine::Transform& enemy) {
    if (targetGroup) targetGroup->RemoveMember(&enemy);
    // The event carries only a transform, so the entry is found by address; empty references are
    // skipped before they are followed.
    const auto it = std::find_if(alive_.begin(), alive_.end(),
                                 [&](const auto& e) { return e && &e->transform() == &enemy; });
    // Counted once, however often a death were reported.
    if (it == alive_.end()) return;
    alive_.erase(it);
    --aliveEnemies;
}

void EnemySpawner::DropVanished() {
    const auto gone = std::remove_if(alive_.begin(), alive_.end(),
                                     [](const engine::Ref<BaseEnemy>& e) { return !e; });
    // remove_if has moved the living to the front, so the distance from `gone` to the end is the
    // number lost: 2 of 5 vanished takes 2 off. It must be read before the erase, which
    // invalidates both iterators.
    aliveEnemies -= static_cast<int>(alive_.end() - gone);
    alive_.erase(gone, alive_.end());
}

bool EnemySpawner::HasAliveEnemies() {
    DropVanished();
    return aliveEnemies > 0;
}

int EnemySpawner::GetEnemyLevel() const {
    const int extra = waveCount - static_cast<int>(startingWaves.size());
    if (extra <= 0) return 0;
    // A spacing below one wave would divide by nothing or count backwards: it counts as one.
    const int spacing = std::max(1, wavesPerEnemyLevel);
    // Divided as floats to keep the fraction for rounding. With 3 fixed waves and a spacing of 2,
    // wave 4 gives 0.5 and level 0, wave 5 gives level 1, and wave 6 gives 1.5 and level 2.
    return engine::Mathf::RoundToInt(static_cast<float>(extra) / static_cast<float>(spacing));
}

std::vector<PowerUp*> EnemySpawner::BuildOffer(PlayerController& warrior) {
    std::vector<PowerUp*> allowed = warrior.AllowedPowerUps();
    std::vector<PowerUp*> offer;
    if (warrior.Health() / warrior.MaxHealth() < warrior.heal.forceAtHealthPercent) {
        // Taken out before the draw, so that the second choice cannot be the heal again.
        std::erase(allowed, static_cast<PowerUp*>(&warrior.heal));
        offer.push_back(&warrior.heal);
        if (!allowed.empty()) offer.push_back(Quillmere::RandomExtensions::GetRandom(allowed));
        return offer;
    }
    Quillmere::RandomExtensions::Shuffle(allowed);
    // Only ever shortens the list: one allowed power-up gives an offer of one, none an empty
    // offer, for which WaveClear opens no screen.
    allowed.resize(std::min<std::size_t>(allowed.size(), 2));
    return allowed;
}

engine::Routine EnemySpawner::WaveClear() {
    if (HasAliveEnemies()) co_await engine::WaitWhile([this] { return HasAliveEnemies(); });
    PlayerController* warrior = PlayerController::i;
    // Nobody to offer power-ups to without a warrior.
    if (warrior &&
        waveCount % warrior->powerUpFrequency.GetPowerUpFrequency(wavesPerPowerUp) == 0) {
        co_await engine::WaitForSeconds(delayBeforePowerUp);
        // Looked up again because the warrior may have gone during the delay; the screen is
        // fetched only now for the same reason.
        warrior = PlayerController::i;
        Quillmere::UIController* hud = Hud();
        UI_Powerups* screen = hud ? hud->powerups.get() : nullptr;
        if (warrior && screen) {
            const std::vector<PowerUp*> offer = BuildOffer(*warrior);
            // Everything unique taken and no heal to give: there is nothing to choose from.
            if (!offer.empty()) {
                // Held as a reference and copied into the condition, so the wait also ends if the
                // screen is destroyed while open.
                engine::Ref<UI_Powerups> open(screen);
                screen->Open(offer);
                co_await engine::WaitWhile([open] { return open && open->IsActive; });
            }
        } else if (warrior) {
            Quillmere::DevLog::LogError(this, "EnemySpawner",
                                        "No power-up screen: the offer after wave " +
                                            std::to_string(waveCount) + " is skipped");
        }
    }
    co_await engine::WaitForSeconds(delayAfterWave);
}
