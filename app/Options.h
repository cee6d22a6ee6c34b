#pragma once
// The arena command line: parsed into a value the run uses, with usage errors as messages.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arena {

struct Options {
    bool help = false;
    bool version = false;
    bool verbose = false;  // with --version: the build's details too
    bool headless = false;
    std::optional<std::int64_t> frames;  // run this many frames, then quit
    std::optional<double> seconds;       // run this much simulated time, then quit
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    std::optional<std::uint32_t> seed;
    // Answer the consent screen, when it shows, through its own controls.
    std::optional<std::string> consent;  // "accept" or "deny"
    // Go straight on to this scene once the first one has booted the framework.
    std::optional<std::string> scene;
    // Render in a window (on the simulated clock, so the picture is repeatable), write the frame
    // as PNG after --frames frames (default kScreenshotFrames), then quit.
    std::optional<std::string> screenshot;
    // The window's size in screen points (width, height), and whether it covers the screen.
    std::optional<std::pair<int, int>> windowSize;
    bool fullscreen = false;
    // The built-in player: on by default headless, off by default in a window.
    std::optional<bool> bot;
    int botSkill = 1;
    // Stop once this many runs have ended (the warrior died and the next run began).
    std::optional<int> runs;
    // Show the frame time on screen (and report it in the summary).
    bool stats = false;

    bool BotPlays() const { return bot.value_or(headless); }
};

inline constexpr int kMaxBotSkill = 2;
// A headless bot run without a limit plays this many runs (or kBotRunSeconds of game, whichever
// comes first): enough to see a death, the shop and the next run.
inline constexpr int kDefaultBotRuns = 2;
inline constexpr double kBotRunSeconds = 600;

inline constexpr std::int64_t kScreenshotFrames = 60;

struct ParseResult {
    Options options;
    std::string error;  // non-empty: a usage error, worded for the user
};

ParseResult ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace arena
