/*
 * Turns the state of a stopped run into a report of readable lines followed by one line of JSON.
 * Gather copies the framework's and the runtime's state into plain fields while the app is still
 * up, and AddPlay then copies in what the tally, the bot and the frame readout counted. Run fills
 * the screenshot path and the boot time itself. Print reads nothing but those stored fields, which
 * is why it can run after the app was told to quit and the preferences were closed.
 */
#include "app/RunSummary.h"

#include <cinttypes>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/ArenaBot.h"
#include "app/FrameStats.h"
#include "app/RunTally.h"

#include "content/core/CoreAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/AnalyticsServiceCreator.h"
#include "src/consent/UserConsentService.h"
#include "src/core/Core.h"
#include "src/game/GameController.h"
#include "src/time/UnbiasedTime.h"
#include "src/util/DevLog.h"

namespace arena {
namespace {

// The switch has no default, so compilers that check enum switches can point out a status added
// later. A value outside the four still gets a printable name from the return after it.
const char* StatusName(Quillmere::UnbiasedTime::TimeStatus status) {
    using S = Quillmere::UnbiasedTime::TimeStatus;
    switch (status) {
        case S::Uninitialized:
            return "Uninitialized";
        case S::Updating:
            return "Updating";
        case S::Failed:
            return "Failed";
        case S::Success:
            return "Success";
    }
    return "Unknown";
}

}  // namespace

// Leaves play, screenshot, bootSeconds and the frame times at their defaults; the caller adds them
// afterwards. Must run before the quit notice, since it looks up live services, the active scene
// and the object count.
RunSummary RunSummary::Gather(const engine::Runtime& runtime, bool window, bool wallClock,
                              std::uint32_t seed, double wallSeconds) {
    RunSummary s;
    s.version = engine::Application::version();
    s.window = window;
    s.wallClock = wallClock;
    s.seed = seed;
    s.scene = engine::SceneManager::GetActiveScene().name();
    s.frames = engine::Time::frameCount();
    // Two clocks are kept because Print shows the played time for a wall-clock run and the
    // unscaled time for a simulated one.
    s.playedSeconds = runtime.time().time;
    s.simulatedSeconds = runtime.time().unscaledTime;
    s.wallSeconds = wallSeconds;

    // The controller may be null; the run then counts as not started, with zero game time.
    const Quillmere::GameController* game = Quillmere::BaseGameController::gameController;
    s.runStarted = game && game->IsStarted();
    s.gameTime = game ? game->GameTime() : 0.0f;
    const auto* consentService = Quillmere::Core::GetService<Quillmere::UserConsentService>();
    // "none" means that there is no consent service at all, which differs from whatever answer the
    // service holds.
    s.consent = consentService ? Quillmere::FormatEnumName(consentService->GdprAccepted()) : "none";
    const auto analytics = Quillmere::AnalyticsServiceCreator::Instance();
    s.tracking = analytics && analytics->IsTracking();

    const Quillmere::Core& core = content::CoreAsset();
    s.coreState = Quillmere::FormatEnumName(core.State());
    s.services = core.services() ? core.services()->services().size() : 0;
    s.logTag = Quillmere::DevLog::Tag();
    s.clockStatus = StatusName(Quillmere::UnbiasedTime::Status());
    s.clockConfident = Quillmere::Core::TimeConfidenceHigh();
    s.utc =
        Quillmere::Core::CurrentTimeUtc().ToString("o", Quillmere::CultureInfo::InvariantCulture());
    s.liveObjects = runtime.liveObjectCount();
    s.dataFolder = engine::Application::persistentDataPath();
    return s;
}

// The tally is required, while bot and stats may be null. Without a bot its figures stay zero and
// p.bot is false, which Print uses to tell "no bot" from a bot that did nothing.
void RunSummary::AddPlay(const RunTally& tally, const ArenaBot* bot, const FrameStats* stats) {
    Play& p = play;
    p.bot = bot != nullptr;
    if (bot) {
        p.botSkill = bot->skill;
        p.botSwipes = bot->swipesMade;
        p.botTaps = bot->tapsMade;
    }
    p.runs = tally.runs;
    p.waves = tally.wavesReached;
    p.kills = tally.kills;
    p.damageTaken = tally.damageTaken;
    p.damageDealt = tally.damageDealt;
    p.dodges = tally.dodges;
    p.dashes = tally.dashes;
    p.swings = tally.swings;
    p.goldEarned = tally.goldEarned;
    p.goldSpent = tally.goldSpent;
    p.gold = tally.gold;
    p.upgradesBought = tally.upgradesBought;
    p.upgrades = tally.upgradeLevels;
    p.powerUps = tally.powerUpsTaken;
    p.deaths = tally.deaths;
    p.tutorialShown = tally.tutorialShown;
    p.tutorialDone = tally.tutorialDone;
    p.playTime = tally.playSeconds;
    p.traceHash = tally.traceHash;
    // Both figures are set together or not at all; Print relies on this when it tests only the
    // median before reading both. With no frames measured they stay empty.
    if (stats && stats->frames() > 0) {
        frameMedianMs = stats->MedianMs();
        frameP95Ms = stats->PercentileMs(0.95f);
    }
}

namespace {

// Two decimals: enough for health points, and the same text from the same run.
double Round2(double value) {
    // For example 3.14159 becomes 314.159, rounds to 314 and returns 3.14. Halves round away from
    // zero.
    return std::round(value * 100) / 100;
}

}  // namespace

void RunSummary::Print(std::FILE* out) const {
    std::fprintf(out, "arena %s %s run (seed %u)\n", version.c_str(),
                 window ? "window" : "headless", seed);
    std::fprintf(out, "  scene:        %s\n", scene.c_str());
    if (wallClock) {
        // The cast matches %lld, because std::int64_t is plain long on some platforms.
        std::fprintf(out, "  frames:       %lld (%.2f s played, %.3f s wall)\n",
                     static_cast<long long>(frames), playedSeconds, wallSeconds);
    } else {
        std::fprintf(out, "  frames:       %lld (%.2f s simulated, %.3f s wall)\n",
                     static_cast<long long>(frames), simulatedSeconds, wallSeconds);
    }
    std::fprintf(out, "  run:          %s, %.2f s of game time\n",
                 runStarted ? "started" : "not started", gameTime);
    std::fprintf(out, "  consent:      GDPR %s, analytics %s\n", consent.c_str(),
                 tracking ? "tracking" : "not tracking");
    std::fprintf(out, "  core:         %s, %zu services, log tag [%s]\n", coreState.c_str(),
                 services, logTag.c_str());
    std::fprintf(out, "  clock:        %s, confidence %s, UTC %s\n", clockStatus.c_str(),
                 clockConfident ? "high" : "low", utc.c_str());
    std::fprintf(out, "  objects:      %d alive\n", liveObjects);
    std::fprintf(out, "  data folder:  %s\n", dataFolder.c_str());
    if (screenshot) std::fprintf(out, "  screenshot:   %s\n", screenshot->c_str());
    const Play& p = play;
    if (p.bot) {
        std::fprintf(out, "  player:       the bot at skill %d (%d swipes, %d taps)\n", p.botSkill,
                     p.botSwipes, p.botTaps);
    } else {
        std::fprintf(out, "  player:       none but the input given\n");
    }
    // The separator goes in front of every entry but the first, so waves 3 and 5 give "3, 5". An
    // empty list stays an empty string and is printed as "none".
    std::string waves;
    for (int w : p.waves)
        waves += (waves.empty() ? "" : ", ") + std::to_string(w);
    std::fprintf(out, "  runs:         %d played, %d deaths, waves reached %s; tutorial %s\n",
                 p.runs, p.deaths, waves.empty() ? "none" : waves.c_str(),
                 p.tutorialDone ? "done" : "not done");
    // The slots of kills are horde, ranged, troll and other. The text calls slot 0 swarm and slot
    // 2 heavy, while the JSON below keeps horde and troll; kills of 5, 2, 1 and 0 print a total of
    // 8.
    std::fprintf(out,
                 "  fight:        %d kills (%d swarm, %d ranged, %d heavy, %d other), %.1f damage "
                 "dealt, %.1f taken\n",
                 p.kills[0] + p.kills[1] + p.kills[2] + p.kills[3], p.kills[0], p.kills[1],
                 p.kills[2], p.kills[3], p.damageDealt, p.damageTaken);
    std::fprintf(out, "  moves:        %d dodges, %d dashes, %d swings; %.1f s of play\n", p.dodges,
                 p.dashes, p.swings, p.playTime);
    std::string upgrades;
    for (const auto& [name, level] : p.upgrades)
        upgrades += (upgrades.empty() ? "" : ", ") + name + " " + std::to_string(level);
    std::fprintf(
        out, "  gold:         %d held, %lld earned, %lld spent; %d upgrade levels bought (%s)\n",
        p.gold, p.goldEarned, p.goldSpent, p.upgradesBought,
        upgrades.empty() ? "none seen" : upgrades.c_str());
    std::string powerUps;
    for (const std::string& name : p.powerUps)
        powerUps += (powerUps.empty() ? "" : ", ") + name;
    std::fprintf(out, "  power-ups:    %s\n", powerUps.empty() ? "none" : powerUps.c_str());
    if (frameMedianMs)
        std::fprintf(out, "  frame time:   %.1f ms median, %.1f ms 95th percentile\n",
                     *frameMedianMs, *frameP95Ms);
    if (bootSeconds)
        std::fprintf(out, "  boot:         %.3f s to the game's first frame\n", *bootSeconds);
    // Zero-padded to 16 hex digits, so hashes line up and compare as text: 255 prints as
    // 00000000000000ff.
    std::fprintf(out, "  trace:        %016" PRIx64 "\n", p.traceHash);
    // The last line is for scripts and tests.
    nlohmann::json json = {{"scene", scene},   {"coreState", coreState}, {"runStarted", runStarted},
                           {"frames", frames}, {"gameTime", gameTime},   {"seed", seed},
                           {"window", window}, {"consent", consent},     {"tracking", tracking}};
    // Starts as an explicit object so that a run without upgrades yields {} and not null. A name
    // that occurs twice would keep its last level here, while the text above lists both.
    nlohmann::json upgradeLevels = nlohmann::json::object();
    for (const auto& [name, level] : p.upgrades)
        upgradeLevels[name] = level;
    // The key is present either way, null without a bot. Both branches are spelled as json because
    // the conditional operator needs one common type.
    json["bot"] =
        p.bot ? nlohmann::json{{"skill", p.botSkill}, {"swipes", p.botSwipes}, {"taps", p.botTaps}}
              : nlohmann::json(nullptr);
    json["runs"] = p.runs;
    json["waves"] = p.waves;
    json["kills"] = {{"horde", p.kills[0]},
                     {"ranged", p.kills[1]},
                     {"troll", p.kills[2]},
                     {"other", p.kills[3]}};
    // Damage and play time are rounded; gameTime above goes out unrounded.
    json["damageTaken"] = Round2(p.damageTaken);
    json["damageDealt"] = Round2(p.damageDealt);
    json["dodges"] = p.dodges;
    json["dashes"] = p.dashes;
    json["swings"] = p.swings;
    json["goldEarned"] = p.goldEarned;
    json["goldSpent"] = p.goldSpent;
    json["gold"] = p.gold;
    json["upgradesBought"] = p.upgradesBought;
    json["upgrades"] = upgradeLevels;
    json["powerUps"] = p.powerUps;
    json["deaths"] = p.deaths;
    json["tutorialDone"] = p.tutorialDone;
    json["tutorialShown"] = p.tutorialShown;
    json["playTime"] = Round2(p.playTime);
    // Sixteen digits and the terminator. The hash is a string because many JSON readers hold
    // numbers as doubles, which are exact only up to 2^53.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, p.traceHash);
    json["traceHash"] = hash;
    // Unlike "bot", these keys are left out when there is no value, so a reader must test for
    // their presence.
    if (frameMedianMs) json["frameMs"] = {{"median", *frameMedianMs}, {"p95", *frameP95Ms}};
    if (bootSeconds) json["bootSeconds"] = *bootSeconds;
    // dump() without an indent writes no line breaks, which keeps the JSON on the single last line
    // that scripts read.
    std::fprintf(out, "%s\n", json.dump().c_str());
}

}  // namespace arena
