// The game run: the start-up checks (settings, data folder, save key), the window when there is
// one, the boot of the framework through the first scene, the frame loop the options choose, and
// the summary once the app has quit.

#include "app/Run.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "app/ConsentBot.h"
#include "app/DataFolder.h"
#include "app/PauseInBackground.h"
#include "app/RunSummary.h"
#include "app/SaveKeyCheck.h"
#include "app/WindowPlacement.h"
#include "content/Content.h"
#include "content/core/CoreAsset.h"
#include "content/debug/DebugTools.h"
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

extern "C" void OnInterrupt(int) {
    interrupted.store(true);
}

void InstallInterruptHandlers() {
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
    if (options.consent) {
        auto& bot = engine::GameObject::Create("ConsentBot").AddComponent<ConsentBot>();
        bot.answer =
            *options.consent == "accept" ? ConsentBot::Answer::Accept : ConsentBot::Answer::Deny;
    }
    if (options.scene && *options.scene != content::kFirstScene)
        engine::SceneManager::LoadScene(*options.scene);
    return true;
}

// Steps frames until the options' limit, the window's close or an interrupt.
void Play(engine::Runtime& runtime, const Options& options, const Presentation& presentation) {
    const auto step = [&] {
        if (presentation.platform && Application::isPaused() && !options.screenshot) {
            // Nothing moves while paused; only the platform's events are read, to see the window
            // come back (or close).
            presentation.platform->Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            return;
        }
        runtime.Step();
        if (presentation.window) presentation.window->SwapBuffers();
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
        for (std::int64_t i = 0; i < *options.frames && !ShouldStop(); ++i)
            step();
    } else if (presentation.window && !options.seconds) {
        // A window plays until it is closed.
        while (!ShouldStop())
            step();
    } else {
        const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
        const double end = runtime.time().unscaledTime + seconds - 1e-9;
        while (runtime.time().unscaledTime < end && !ShouldStop())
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

    const auto started = std::chrono::steady_clock::now();
    Play(runtime, options, presentation);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    RunSummary summary = RunSummary::Gather(runtime, presentation.window != nullptr,
                                            presentation.wallClock, seed, wall);
    if (options.screenshot && engine::Screenshot::status() == engine::ScreenshotStatus::Written)
        summary.screenshot = *options.screenshot;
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
