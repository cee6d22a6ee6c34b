// The game run: the start-up checks (settings, data folder, save key), the window when there is
// one, the boot of the framework through the first scene, the frame loop the options choose, and
// the summary once the app has quit.

#include "app/Run.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <time.h>
#include <unistd.h>

#include "app/ArenaBot.h"
#include "app/ConsentBot.h"
#include "app/DataFolder.h"
#include "app/FrameStats.h"
#include "app/PauseInBackground.h"
#include "app/RunSummary.h"
#include "app/RunTally.h"
#include "app/SaveKeyCheck.h"
#include "app/WindowPlacement.h"
#include "content/Content.h"
#include "content/core/CoreAsset.h"
#include "content/debug/DebugTools.h"
#include "content/game/MainGameScene.h"
#include "content/ui/UiBuilders.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/Core.h"
#include "src/core/FrameworkSettings.h"
#include "src/core/Settings.h"
#include "src/persistence/SaveGameManager.h"

namespace arena {
namespace {

using engine::Application;

// A headless run without a limit plays this much simulated time.
constexpr double kDefaultHeadlessSeconds = 10.0;

// Ctrl+C and a termination request end the run like closing the window does: the loop finishes
// its frame and the app shuts down through its normal quit path, so the save data is written.
std::atomic<bool> interrupted{false};

// A signal can arrive in the middle of a frame, where little code may run, so the handler only
// sets the flag and ShouldStop acts on it between frames.
extern "C" void OnInterrupt(int) {
    interrupted.store(true);
}

void InstallInterruptHandlers() {
    // Zeroed flags leave the handler installed after it has run, so a second Ctrl+C also just sets
    // the flag instead of killing the process during shutdown.
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool ShouldStop() {
    if (interrupted.exchange(false)) Application::Quit(0);
    return Application::quitRequested();
}

// What a run starts from: its settings, and the data folder held for this process.
struct Prepared {
    Quillmere::Settings settings;
    DataFolder folder;
};

// The settings and data folder, once the settings hold a usable save key and the framework is
// configured. Nothing when the run cannot start; the reason went to stderr. A faulty settings
// file throws its SettingsError, worded for the user.
std::optional<Prepared> Prepare(const Options& options) {
    std::optional<std::filesystem::path> settingsFile;
    if (options.settingsFile) settingsFile = *options.settingsFile;
    Quillmere::Settings settings = Quillmere::Settings::LoadOrDefaults(settingsFile);
    std::string error;
    std::optional<DataFolder> folder =
        DataFolder::Open(options.dataDir, DataFolder::IfMissing::Create, error);
    if (!folder) {
        std::fprintf(stderr, "arena: %s\n", error.c_str());
        return std::nullopt;
    }
    const auto stop = [&] {
        engine::PlayerPrefs::Discard();
        folder->Abandon();
        return std::nullopt;
    };
    if (!CheckSaveKey(settings, IfNoKey::MakeOne, "arena")) return stop();
    // A run whose progress cannot be kept is not worth playing; a lock taken later is still
    // caught when the app quits.
    if (!engine::PlayerPrefs::store().CanCommit()) {
        std::fprintf(stderr,
                     "arena: the preferences file in '%s' cannot be written (another program "
                     "holds it locked); nothing was played\n",
                     folder->path().c_str());
        return stop();
    }
    // After the data folder: the configuration builds paths inside it (the analytics queue's).
    Quillmere::ApplyFrameworkSettings(settings);
    content::ConfigureCore(settings);
    content::ConfigureDebugTools(settings);
    return Prepared{std::move(settings), std::move(*folder)};
}

// The window side of a run: the window, the platform's events and the background pause.
struct Presentation {
    std::unique_ptr<engine::Window> window;
    engine::Platform* platform = nullptr;
    std::optional<PauseInBackground> pauseInBackground;
    // A screenshot is taken on the simulated clock, so that the same frame number shows the same
    // picture on every machine.
    bool wallClock = false;
};

// False when the run cannot go on without the window it asked for.
bool OpenWindow(const Options& options, const Quillmere::Settings& settings,
                Presentation& presentation) {
    if (options.headless) return true;
    const WindowPlacement placement =
        ChooseWindowPlacement(options, settings, Application::persistentDataPath(),
                              {engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight});
    engine::WindowSettings windowSettings;
    windowSettings.width = placement.size.width;
    windowSettings.height = placement.size.height;
    windowSettings.fullscreen = placement.fullscreen;
    windowSettings.samples = placement.samples;
    presentation.window = engine::Window::Create("Quillmere Arena", windowSettings);
    if (!presentation.window && options.screenshot) {
        std::fputs("arena: no window could be opened for the screenshot; see the error above\n",
                   stderr);
        return false;
    }
    if (!presentation.window)
        std::fputs("arena: no window could be opened; running headless\n", stderr);
    presentation.wallClock = presentation.window && !options.screenshot;
    if (presentation.wallClock) Application::SetTargetFrameRate(60);
    return true;
}

bool AttachWindow(engine::Runtime& runtime, const Options& options, Presentation& presentation) {
    if (!presentation.window) return true;
    // Before anything reads input, so that the platform's events land in this frame.
    presentation.platform = &runtime.AddSystem<engine::Platform>();
    // A screenshot run renders its frames whatever the window's state.
    if (!options.screenshot) presentation.pauseInBackground.emplace();
    auto backend = engine::GlesRenderBackend::Create();
    if (!backend) {
        std::fputs("arena: the window has no usable GL ES 3 context; see the error above\n",
                   stderr);
        return false;
    }
    engine::RenderSystem::Get().SetBackend(std::move(backend));
    return true;
}

// The store has logged the details; the player is told in plain words what it means for the game.
void ReportUnreadableSave() {
    const Quillmere::SaveGameManager* manager = content::SaveManager();
    if (!manager) return;
    using Result = Quillmere::SecureStorage::LoadResult;
    const Result result = manager->secure.LastLoad();
    if (result != Result::Older && result != Result::Unreadable) return;
    std::string kept;
    for (const std::string& key : manager->secure.KeptAside())
        kept += (kept.empty() ? "'" : ", '") + key + "'";
    if (result == Result::Older) {
        std::fprintf(stderr,
                     "arena: the newest saved game could not be read; playing on from the one "
                     "before it (the unreadable one is kept under %s)\n",
                     kept.c_str());
    } else {
        std::fprintf(stderr,
                     "arena: the saved game could not be read with these settings and keys; a new "
                     "one starts, and the old one is kept under %s in the data folder's "
                     "preferences\n",
                     kept.c_str());
    }
}

// Seconds since this process started, from the kernel's record of its start (in clock ticks since
// the machine booted); nothing when it cannot be read.
std::optional<double> ProcessAge() {
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file) return std::nullopt;
    char buffer[1024];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    buffer[n] = 0;
    // The command name may hold spaces; the fields after it are counted from its closing ')'.
    const char* field = std::strrchr(buffer, ')');
    if (!field) return std::nullopt;
    unsigned long long start = 0;
    int index = 2;
    for (const char* c = field + 1; *c; ++c) {
        if (*c != ' ') continue;
        if (++index == 22) {
            start = std::strtoull(c + 1, nullptr, 10);
            break;
        }
    }
    timespec now = {};
    const long ticks = sysconf(_SC_CLK_TCK);
    if (start == 0 || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           static_cast<double>(start) / static_cast<double>(ticks);
}

// Who plays and who watches: the tally always, the bot and the frame readout when asked for.
struct Players {
    engine::Ref<RunTally> tally;
    engine::Ref<ArenaBot> bot;
    engine::Ref<FrameStats> stats;
};

// The frame-time label: top left, small, over everything.
void AddStatsLabel(FrameStats& stats) {
    engine::GameObject& canvas = content::CreateOverlayCanvas("FrameStatsCanvas", 1000);
    engine::Object::DontDestroyOnLoad(canvas);
    engine::RectTransform& rect =
        content::CreateRect("FrameTime", canvas.transform(), {0, 1}, {0, 1}, {160, -20}, {300, 30});
    stats.label =
        content::AddText(rect, "", 20, engine::TextAnchor::MiddleLeft, engine::Color(1, 1, 0.6f));
}

void AddPlayers(const Options& options, std::uint32_t seed, bool window, Players& players) {
    engine::GameObject& tally = engine::GameObject::Create("RunTally");
    players.tally = tally.AddComponent<RunTally>();
    if (options.runs) players.tally->runLimit = *options.runs;
    if (options.BotPlays()) {
        auto& bot = engine::GameObject::Create("ArenaBot").AddComponent<ArenaBot>();
        bot.skill = options.botSkill;
        bot.seed = seed;
        players.bot = bot;
        if (!options.runs && !options.frames && !options.seconds)
            players.tally->runLimit = kDefaultBotRuns;
    }
    if (options.stats) {
        auto& stats = engine::GameObject::Create("FrameStats").AddComponent<FrameStats>();
        if (window) AddStatsLabel(stats);
        players.stats = stats;
    }
}

// The first scene boots the framework; then the consent bot and the scene asked for.
bool Boot(engine::Runtime& runtime, const Options& options) {
    content::RegisterAll(runtime);
    if (!engine::SceneManager::LoadScene(content::kFirstScene)) return false;
    if (!content::CoreAsset().IsInitialized()) {
        // The boot's own exception is in the log above (a failing service, a missing key).
        std::fputs("arena: the framework did not finish booting; see the error above\n", stderr);
        return false;
    }
    ReportUnreadableSave();
    // The built-in player answers the consent screen as a new player who wants to play does,
    // unless told otherwise: the screen covers the game until it is accepted.
    std::optional<std::string> consent = options.consent;
    if (!consent && options.BotPlays()) consent = "accept";
    if (consent) {
        auto& bot = engine::GameObject::Create("ConsentBot").AddComponent<ConsentBot>();
        bot.answer = *consent == "accept" ? ConsentBot::Answer::Accept : ConsentBot::Answer::Deny;
    }
    if (options.scene && *options.scene != content::kFirstScene)
        engine::SceneManager::LoadScene(*options.scene);
    return true;
}

// Steps frames until the options' limit, the window's close, the runs asked for, or an
// interrupt. Notes the boot's length when the game scene shows its first frame.
void Play(engine::Runtime& runtime, const Options& options, const Presentation& presentation,
          const Players& players, std::optional<double>& bootSeconds) {
    // The boot's time, less the splash's wait: the start-up to the end of the first scene's
    // frame, then the frame that loads the game scene and the game scene's first frame.
    std::optional<double> booted = ProcessAge();
    bool inGame = engine::SceneManager::GetActiveScene().name() == content::kGameScene;
    bool loading = false;
    const auto measure = [&](double seconds) {
        if (bootSeconds || !booted) return;
        const bool game = engine::SceneManager::GetActiveScene().name() == content::kGameScene;
        if (inGame || loading) {
            *booted += seconds;
            if (game) bootSeconds = *booted;
            loading = false;
            inGame = false;
        } else if (game) {
            *booted += seconds;
            loading = true;
        }
    };
    const auto runsDone = [&] {
        return players.tally && players.tally->runLimit > 0 &&
               players.tally->runsEnded() >= players.tally->runLimit;
    };
    const auto step = [&] {
        if (presentation.platform && Application::isPaused() && !options.screenshot) {
            // Nothing moves while paused; only the platform's events are read, to see the window
            // come back (or close).
            presentation.platform->Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        runtime.Step();
        if (presentation.window) presentation.window->SwapBuffers();
        measure(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    };
    if (options.screenshot) {
        engine::Screenshot::RequestAfterFrame(options.frames.value_or(kScreenshotFrames),
                                              *options.screenshot);
        while (engine::Screenshot::status() == engine::ScreenshotStatus::Pending && !ShouldStop())
            step();
        if (engine::Screenshot::status() != engine::ScreenshotStatus::Written) {
            std::fprintf(stderr,
                         "arena: the screenshot '%s' was not written; see the error above\n",
                         options.screenshot->c_str());
            Application::Quit(1);
        }
    } else if (options.frames) {
        for (std::int64_t i = 0; i < *options.frames && !ShouldStop() && !runsDone(); ++i)
            step();
    } else if (presentation.window && !options.seconds) {
        // A window plays until it is closed.
        while (!ShouldStop() && !runsDone())
            step();
    } else {
        // The bot's runs end by themselves; the time is only a bound.
        const double fallback =
            players.tally && players.tally->runLimit > 0 ? kBotRunSeconds : kDefaultHeadlessSeconds;
        const double seconds = options.seconds.value_or(fallback);
        const double end = runtime.time().unscaledTime + seconds - 1e-9;
        while (runtime.time().unscaledTime < end && !ShouldStop() && !runsDone())
            step();
    }
}

}  // namespace

int Run(const Options& options) {
    // First: an interrupt during the start-up must still end the run through the quit path.
    InstallInterruptHandlers();
    std::optional<Prepared> prepared = Prepare(options);
    if (!prepared) return 1;
    const DataFolder& dataFolder = prepared->folder;
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::InitState(static_cast<int>(seed));

    Presentation presentation;
    if (!OpenWindow(options, prepared->settings, presentation)) return 1;
    engine::Runtime runtime{engine::RuntimeOptions{
        presentation.wallClock ? engine::ClockMode::Wall : engine::ClockMode::Simulated,
        1.0 / 60.0}};
    if (!AttachWindow(runtime, options, presentation)) return 1;
    if (!Boot(runtime, options)) return 1;
    Players players;
    AddPlayers(options, seed, presentation.window != nullptr, players);

    const auto started = std::chrono::steady_clock::now();
    std::optional<double> bootSeconds;
    Play(runtime, options, presentation, players, bootSeconds);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    RunSummary summary = RunSummary::Gather(runtime, presentation.window != nullptr,
                                            presentation.wallClock, seed, wall);
    if (options.screenshot && engine::Screenshot::status() == engine::ScreenshotStatus::Written)
        summary.screenshot = *options.screenshot;
    if (players.tally) summary.AddPlay(*players.tally, players.bot.get(), players.stats.get());
    // Wall-clock figures differ from run to run; only --stats asks for them.
    if (options.stats) summary.bootSeconds = bootSeconds;
    // The next run opens where this one was left, unless it was a picture or full screen.
    const engine::Window* window = presentation.window.get();
    if (window && !options.screenshot && !window->fullscreen()) {
        std::string error;
        if (!SaveRememberedSize(Application::persistentDataPath(),
                                {window->width(), window->height()}, error))
            std::fprintf(stderr, "arena: the window's size was not remembered: %s\n",
                         error.c_str());
    }
    Application::NotifyQuitting();
    const bool saved = engine::PlayerPrefs::Close();
    presentation.pauseInBackground.reset();
    summary.Print(stdout);
    std::fflush(stdout);
    if (!saved) {
        std::fprintf(stderr,
                     "arena: the progress of this run could not be written into '%s' (its "
                     "preferences file is locked by another program, or the disk is full); it "
                     "is lost\n",
                     dataFolder.path().c_str());
        return 1;
    }
    return Application::exitCode();
}

}  // namespace arena
