#pragma once
// What a run of the game did, gathered once it has stopped and printed as a few lines for people
// and a last line of JSON for scripts and tests.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace arena {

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

    // Reads the framework's state and the runtime's clock; call before the app quits.
    static RunSummary Gather(const engine::Runtime& runtime, bool window, bool wallClock,
                             std::uint32_t seed, double wallSeconds);

    void Print(std::FILE* out) const;
};

}  // namespace arena
