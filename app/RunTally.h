#pragma once
// What happened in the runs of this process, observed from the game as a spectator would see it:
// the warrior's health, stamina, state and gold, the enemies the camera frames and their health,
// the wave counter, the screens, the upgrade levels and the tutorial. It counts what the game did,
// not what anyone meant to do, so a run played by hand is tallied the same as one the bot played.
//
// It also folds every frame's visible state into one hash, so that two runs can be compared
// frame for frame by a single number.
//
// Observation is per frame and allocation-free once the enemy list has grown to the largest wave.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BaseEnemy;
class PlayerController;

namespace arena {

class RunTally : public engine::Behaviour {
public:
    enum Kind { Horde, Ranged, Troll, Other, kKinds };
    static constexpr const char* kKindNames[kKinds] = {"horde", "ranged", "troll", "other"};

    // Stop counting new runs once this many have ended (0: no limit); see runsEnded.
    int runLimit = 0;

    int runs = 0;
    // The last wave each run reached, in order.
    std::vector<int> wavesReached;
    std::array<int, kKinds> kills{};
    double damageTaken = 0;
    double damageDealt = 0;
    int dodges = 0;
    int dashes = 0;
    int swings = 0;
    long long goldEarned = 0;
    long long goldSpent = 0;
    // The warrior's gold as last seen.
    int gold = 0;
    int upgradesBought = 0;
    // Each upgrade's name and level as last seen.
    std::vector<std::pair<std::string, int>> upgradeLevels;
    std::vector<std::string> powerUpsTaken;
    int deaths = 0;
    // A tutorial ran in this process, and whether the game counts it as done.
    bool tutorialShown = false;
    bool tutorialDone = false;
    // Seconds of game time while a run was going (not paused, not on a screen).
    double playSeconds = 0;
    std::uint64_t traceHash = 0xcbf29ce484222325ULL;
    std::int64_t tracedFrames = 0;

    // Runs whose warrior died and whose scene has gone for the next run.
    int runsEnded() const { return runsEnded_; }

    void Awake() override;
    void LateUpdate() override;

private:
    struct Tracked {
        BaseEnemy* key = nullptr;
        engine::Ref<BaseEnemy> enemy;
        Kind kind = Other;
        float health = 0;
    };

    void BeginRun(PlayerController& warrior);
    void EndRun();
    void ObserveWarrior(PlayerController& warrior);
    void ObserveEnemies();
    void ObserveScreens(PlayerController& warrior);
    void Trace(const PlayerController* warrior);
    void Mix(std::uint64_t value);

    engine::Ref<PlayerController> warrior_;
    bool runOpen_ = false;
    bool deadSeen_ = false;
    int runsEnded_ = 0;
    float health_ = 0;
    float stamina_ = 0;
    int gold_ = 0;
    int state_ = 0;
    std::array<int, 4> levels_{};
    // The power-up screen as last seen: open, with the switches and health of its opening.
    bool offerOpen_ = false;
    std::array<bool, 5> offerEnabled_{};
    float offerHealth_ = 0;
    // Sorted by key, so that a wave's enemies are found in log time.
    std::vector<Tracked> tracked_;
};

}  // namespace arena
