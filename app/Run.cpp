#include "app/Run.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <cstdio>
#include <random>

#include "content/Content.h"
#include "content/boot/EngineProbe.h"
#include "content/core/CoreAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Core.h"
#include "src/core/DevLog.h"
#include "src/core/FrameworkSettings.h"
#include "src/core/Settings.h"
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

}  // namespace

int Run(const Options& options) {
    using engine::Application;
    std::optional<std::filesystem::path> settingsFile;
    if (options.settingsFile) settingsFile = *options.settingsFile;
    const Quillmere::Settings settings = Quillmere::Settings::LoadOrDefaults(settingsFile);
    Quillmere::ApplyFrameworkSettings(settings);
    content::ConfigureCore(settings);
    if (options.dataDir) Application::SetPersistentDataPath(*options.dataDir);
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::InitState(static_cast<int>(seed));

    if (!options.headless) {
        std::fputs("arena: this build has no window yet; running headless\n", stderr);
    }

    engine::Runtime runtime{engine::RuntimeOptions{engine::ClockMode::Simulated, 1.0 / 60.0}};
    content::RegisterAll(runtime);
    if (!engine::SceneManager::LoadScene(content::kFirstScene)) return 1;
    if (!content::CoreAsset().IsInitialized()) {
        // The boot's own exception is in the log above (a missing key, a failing service).
        std::fputs("arena: the framework did not finish booting; see the error above\n", stderr);
        return 1;
    }

    const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    const auto started = std::chrono::steady_clock::now();
    if (options.frames) {
        for (std::int64_t i = 0; i < *options.frames && !Application::quitRequested(); ++i) {
            runtime.Step();
        }
    } else {
        const double end = runtime.time().unscaledTime + seconds - 1e-9;
        while (runtime.time().unscaledTime < end && !Application::quitRequested())
            runtime.Step();
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const Quillmere::Core& core = content::CoreAsset();
    const std::string coreState = Quillmere::FormatEnumName(core.State());
    const std::size_t services = core.services() ? core.services()->services().size() : 0;
    const auto clockStatus = Quillmere::UnbiasedTime::Status();
    const bool confident = Quillmere::Core::TimeConfidenceHigh();
    const std::string utc = Quillmere::Core::CurrentTimeUtc().ToString("o", Quillmere::CultureInfo::InvariantCulture());

    Application::NotifyQuitting();
    engine::PlayerPrefs::Close();

    const auto* probe = engine::FindObjectOfType<content::EngineProbe>();
    std::printf("arena %s headless run (seed %u)\n", Application::version().c_str(), seed);
    std::printf("  scene:        %s\n", engine::SceneManager::GetActiveScene().name().c_str());
    std::printf("  frames:       %lld (%.2f s simulated, %.3f s wall)\n",
                static_cast<long long>(engine::Time::frameCount()), runtime.time().unscaledTime,
                wall);
    if (probe) {
        std::printf("  updates:      %lld, fixed steps: %lld, routine ticks: %lld\n",
                    static_cast<long long>(probe->updates),
                    static_cast<long long>(probe->fixedSteps),
                    static_cast<long long>(probe->routineTicks));
    }
    std::printf("  core:         %s, %zu services, log tag [%s]\n", coreState.c_str(), services,
                Quillmere::DevLog::Tag().c_str());
    std::printf("  clock:        %s, confidence %s, UTC %s\n", StatusName(clockStatus),
                confident ? "high" : "low", utc.c_str());
    std::printf("  objects:      %d alive\n", runtime.liveObjectCount());
    std::printf("  data folder:  %s\n", Application::persistentDataPath().c_str());
    return Application::exitCode();
}

}  // namespace arena
