#include "app/RunSummary.h"

#include <nlohmann/json.hpp>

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

RunSummary RunSummary::Gather(const engine::Runtime& runtime, bool window, bool wallClock,
                              std::uint32_t seed, double wallSeconds) {
    RunSummary s;
    s.version = engine::Application::version();
    s.window = window;
    s.wallClock = wallClock;
    s.seed = seed;
    s.scene = engine::SceneManager::GetActiveScene().name();
    s.frames = engine::Time::frameCount();
    s.playedSeconds = runtime.time().time;
    s.simulatedSeconds = runtime.time().unscaledTime;
    s.wallSeconds = wallSeconds;

    const Quillmere::GameController* game = Quillmere::BaseGameController::gameController;
    s.runStarted = game && game->IsStarted();
    s.gameTime = game ? game->GameTime() : 0.0f;
    const auto* consentService = Quillmere::Core::GetService<Quillmere::UserConsentService>();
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

void RunSummary::Print(std::FILE* out) const {
    std::fprintf(out, "arena %s %s run (seed %u)\n", version.c_str(),
                 window ? "window" : "headless", seed);
    std::fprintf(out, "  scene:        %s\n", scene.c_str());
    if (wallClock) {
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
    // The last line is for scripts and tests.
    const nlohmann::json json = {
        {"scene", scene},   {"coreState", coreState}, {"runStarted", runStarted},
        {"frames", frames}, {"gameTime", gameTime},   {"seed", seed},
        {"window", window}, {"consent", consent},     {"tracking", tracking}};
    std::fprintf(out, "%s\n", json.dump().c_str());
}

}  // namespace arena
