#include "app/Run.h"

#include "app/ConsentBot.h"
#include "app/PauseInBackground.h"
#include "app/WindowPlacement.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/core/CoreAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"
#include "src/core/FrameworkSettings.h"
#include "src/core/Settings.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/AnalyticsServiceCreator.h"
#include "src/consent/UserConsentService.h"
#include "src/game/GameController.h"
#include "src/time/UnbiasedTime.h"

namespace arena {
namespace {

// A headless run without a limit plays this much simulated time.
constexpr double kDefaultHeadlessSeconds = 10.0;

const char* StatusName(Quillmere::UnbiasedTime::TimeStatus status) {
    using S = Quillmere::UnbiasedTime::TimeStatus;
    switch (status) {
        case S::Uninitialized: return "Uninitialized";
        case S::Updating: return "Updating";
        case S::Failed: return "Failed";
        case S::Success: return "Success";
    }
    return "Unknown";
}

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

// The data folder must take files: saves and preferences would otherwise be lost at the end of
// the run. False with the reason when it does not.
bool DataFolderWritable(std::string& reason) {
    namespace fs = std::filesystem;
    const fs::path folder = engine::Application::persistentDataPath();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        reason = "it does not exist and cannot be created";
        return false;
    }
    const fs::path probe = folder / ".arena-write-check";
    {
        std::ofstream out(probe);
        if (!(out << "ok")) {
            reason = "files cannot be written in it";
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

bool ShouldStop() {
    if (interrupted.exchange(false)) engine::Application::Quit(0);
    return engine::Application::quitRequested();
}

}  // namespace

int Run(const Options& options) {
    using engine::Application;
    std::optional<std::filesystem::path> settingsFile;
    if (options.settingsFile) settingsFile = *options.settingsFile;
    const Quillmere::Settings settings = Quillmere::Settings::LoadOrDefaults(settingsFile);
    Quillmere::ApplyFrameworkSettings(settings);
    content::ConfigureCore(settings);
    if (options.dataDir) Application::SetPersistentDataPath(*options.dataDir);
    if (std::string reason; !DataFolderWritable(reason)) {
        std::fprintf(stderr, "arena: cannot use the data folder '%s': %s\n",
                     Application::persistentDataPath().c_str(), reason.c_str());
        return 1;
    }
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::InitState(static_cast<int>(seed));

    InstallInterruptHandlers();

    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        const WindowPlacement placement = ChooseWindowPlacement(
            options, settings, Application::persistentDataPath(),
            {engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight});
        engine::WindowSettings windowSettings;
        windowSettings.width = placement.size.width;
        windowSettings.height = placement.size.height;
        windowSettings.fullscreen = placement.fullscreen;
        windowSettings.samples = placement.samples;
        window = engine::Window::Create("Quillmere Arena", windowSettings);
        if (!window && options.screenshot) {
            std::fputs("arena: no window could be opened for the screenshot; see the error above\n",
                       stderr);
            return 1;
        }
        if (!window) std::fputs("arena: no window could be opened; running headless\n", stderr);
    }
    // A screenshot is taken on the simulated clock, so that the same frame number shows the same
    // picture on every machine.
    const bool wallClock = window && !options.screenshot;
    if (wallClock) Application::SetTargetFrameRate(60);
    engine::Runtime runtime{engine::RuntimeOptions{
        wallClock ? engine::ClockMode::Wall : engine::ClockMode::Simulated, 1.0 / 60.0}};
    engine::Platform* platform = nullptr;
    std::optional<PauseInBackground> pauseInBackground;
    if (window) {
        // Before anything reads input, so that the platform's events land in this frame.
        platform = &runtime.AddSystem<engine::Platform>();
        // A screenshot run renders its frames whatever the window's state.
        if (!options.screenshot) pauseInBackground.emplace();
        auto backend = engine::GlesRenderBackend::Create();
        if (!backend) {
            std::fputs("arena: the window has no usable GL ES 3 context; see the error above\n",
                       stderr);
            return 1;
        }
        engine::RenderSystem::Get().SetBackend(std::move(backend));
    }
    content::RegisterAll(runtime);
    if (options.scene && runtime.BuildIndexOf(*options.scene) < 0) {
        std::string names;
        for (int i = 0; i < runtime.sceneCountInBuildSettings(); ++i)
            names += (i ? ", " : "") + runtime.SceneNameAt(i);
        std::fprintf(stderr, "arena: unknown scene '%s'; the scenes are %s\n",
                     options.scene->c_str(), names.c_str());
        return 1;
    }
    if (!engine::SceneManager::LoadScene(content::kFirstScene)) return 1;
    if (!content::CoreAsset().IsInitialized()) {
        // The boot's own exception is in the log above (a missing key, a failing service).
        std::fputs("arena: the framework did not finish booting; see the error above\n", stderr);
        return 1;
    }
    if (options.consent) {
        auto& bot = engine::GameObject::Create("ConsentBot").AddComponent<ConsentBot>();
        bot.answer = *options.consent == "accept" ? ConsentBot::Answer::Accept : ConsentBot::Answer::Deny;
    }
    if (options.scene && *options.scene != content::kFirstScene)
        engine::SceneManager::LoadScene(*options.scene);

    const auto step = [&] {
        if (platform && Application::isPaused() && !options.screenshot) {
            // Nothing moves while paused; only the platform's events are read, to see the window
            // come back (or close).
            platform->Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            return;
        }
        runtime.Step();
        if (window) window->SwapBuffers();
    };
    const auto started = std::chrono::steady_clock::now();
    if (options.screenshot) {
        engine::Screenshot::RequestAfterFrame(options.frames.value_or(kScreenshotFrames),
                                              *options.screenshot);
        while (engine::Screenshot::status() == engine::ScreenshotStatus::Pending && !ShouldStop())
            step();
        if (engine::Screenshot::status() != engine::ScreenshotStatus::Written) {
            std::fprintf(stderr, "arena: the screenshot '%s' was not written; see the error above\n",
                         options.screenshot->c_str());
            Application::Quit(1);
        }
    } else if (options.frames) {
        for (std::int64_t i = 0; i < *options.frames && !ShouldStop(); ++i)
            step();
    } else if (window && !options.seconds) {
        // A window plays until it is closed.
        while (!ShouldStop())
            step();
    } else {
        const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
        const double end = runtime.time().unscaledTime + seconds - 1e-9;
        while (runtime.time().unscaledTime < end && !ShouldStop())
            step();
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const Quillmere::Core& core = content::CoreAsset();
    const std::string coreState = Quillmere::FormatEnumName(core.State());
    const std::size_t services = core.services() ? core.services()->services().size() : 0;
    const auto clockStatus = Quillmere::UnbiasedTime::Status();
    const bool confident = Quillmere::Core::TimeConfidenceHigh();
    const std::string utc = Quillmere::Core::CurrentTimeUtc().ToString("o", Quillmere::CultureInfo::InvariantCulture());

    const Quillmere::GameController* game = Quillmere::BaseGameController::gameController;
    const bool runStarted = game && game->IsStarted();
    const float gameTime = game ? game->GameTime() : 0.0f;
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    const auto* consentService = Quillmere::Core::GetService<Quillmere::UserConsentService>();
    const std::string consent =
        consentService ? Quillmere::FormatEnumName(consentService->GdprAccepted()) : "none";
    const auto analytics = Quillmere::AnalyticsServiceCreator::Instance();
    const bool tracking = analytics && analytics->IsTracking();
    const std::int64_t frames = engine::Time::frameCount();

    // The next run opens where this one was left, unless it was a picture or full screen.
    if (window && !options.screenshot && !window->fullscreen()) {
        std::string error;
        if (!SaveRememberedSize(Application::persistentDataPath(),
                                {window->width(), window->height()}, error))
            std::fprintf(stderr, "arena: the window's size was not remembered: %s\n",
                         error.c_str());
    }

    Application::NotifyQuitting();
    engine::PlayerPrefs::Close();
    pauseInBackground.reset();

    std::printf("arena %s %s run (seed %u)\n", Application::version().c_str(),
                window ? "window" : "headless", seed);
    std::printf("  scene:        %s\n", scene.c_str());
    std::printf(wallClock ? "  frames:       %lld (%.2f s played, %.3f s wall)\n"
                          : "  frames:       %lld (%.2f s simulated, %.3f s wall)\n",
                static_cast<long long>(frames), runtime.time().unscaledTime, wall);
    std::printf("  run:          %s, %.2f s of game time\n", runStarted ? "started" : "not started",
                gameTime);
    std::printf("  consent:      GDPR %s, analytics %s\n", consent.c_str(),
                tracking ? "tracking" : "not tracking");
    std::printf("  core:         %s, %zu services, log tag [%s]\n", coreState.c_str(), services,
                Quillmere::DevLog::Tag().c_str());
    std::printf("  clock:        %s, confidence %s, UTC %s\n", StatusName(clockStatus),
                confident ? "high" : "low", utc.c_str());
    std::printf("  objects:      %d alive\n", runtime.liveObjectCount());
    std::printf("  data folder:  %s\n", Application::persistentDataPath().c_str());
    if (options.screenshot && engine::Screenshot::status() == engine::ScreenshotStatus::Written)
        std::printf("  screenshot:   %s\n", options.screenshot->c_str());
    // The last line is for scripts and tests.
    const nlohmann::json summary = {
        {"scene", scene},        {"coreState", coreState}, {"runStarted", runStarted},
        {"frames", frames},      {"gameTime", gameTime},   {"seed", seed},
        {"window", window != nullptr}, {"consent", consent}, {"tracking", tracking}};
    std::printf("%s\n", summary.dump().c_str());
    return Application::exitCode();
}

}  // namespace arena
