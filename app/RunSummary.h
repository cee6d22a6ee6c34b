#pragma once
// What a run of the game did, gathered once it has stopped and printed as a few lines for people
// and a last line of JSON for scripts and tests.

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace arena {

class ArenaBot;
class FrameStats;
class RunTally;

struct RunSummary {
    std::string version;
    bool window = false;
    // Whether the frames followed the wall clock (a window run) or the simulated one.
    bool wallClock = false;
    std::uint32_t seed = 0;
    std::string scene;
    std::int64_t frames = 0;
    // The engine's game clock, the one gameplay runs on: time the app spent paused in the
    // background does not count.
    double playedSeconds = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    bool runStarted = false;
    float gameTime = 0;
    std::string consent;
    bool tracking = false;
    std::string coreState;
    std::size_t services = 0;
    std::string logTag;
    std::string clockStatus;
    bool clockConfident = false;
    std::string utc;
    int liveObjects = 0;
    std::string dataFolder;
    std::optional<std::string> screenshot;

    // The play, as the run's tally observed it (see RunTally), and who played.
    struct Play {
        bool bot = false;
        int botSkill = 0;
        int botSwipes = 0;
        int botTaps = 0;
        int runs = 0;
        std::vector<int> waves;
        std::array<int, 4> kills{};  // horde, ranged, troll, other
        double damageTaken = 0;
        double damageDealt = 0;
        int dodges = 0;
        int dashes = 0;
        int swings = 0;
        long long goldEarned = 0;
        long long goldSpent = 0;
        int gold = 0;
        int upgradesBought = 0;
        std::vector<std::pair<std::string, int>> upgrades;
        std::vector<std::string> powerUps;
        int deaths = 0;
        bool tutorialShown = false;
        bool tutorialDone = false;
        double playTime = 0;
        std::uint64_t traceHash = 0;
    };
    Play play;
    // Wall-clock milliseconds a frame took, over the run (with --stats).
    std::optional<float> frameMedianMs;
    std::optional<float> frameP95Ms;
    // From the process's start to the first frame of the game scene, the splash's wait left out.
    std::optional<double> bootSeconds;

    // Reads the framework's state and the runtime's clock; call before the app quits.
    static RunSummary Gather(const engine::Runtime& runtime, bool window, bool wallClock,
                             std::uint32_t seed, double wallSeconds);

    // The tally's counts, and the bot's and the frame readout's when there are.
    void AddPlay(const RunTally& tally, const ArenaBot* bot, const FrameStats* stats);

    void Print(std::FILE* out) const;
};

}  // namespace arena
