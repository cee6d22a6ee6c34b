/*
 * Copies checked settings into the application identifier and the clock's default configuration;
 * the built-in port rule, 1 to 65535, keeps the narrowing to 16 bits lossless.
 */
#include "src/core/FrameworkSettings.h"

#include "engine/core/Application.h"
#include "src/time/UnbiasedTime.h"

namespace Quillmere {

void ApplyFrameworkSettings(const Settings& settings) {
    engine::Application::SetIdentifier(settings.GetString("app", "identifier"));

    UnbiasedTime::Settings clock;
    clock.ntpServer = settings.GetString("clock", "server");
    clock.ntpPort = static_cast<std::uint16_t>(settings.GetInt("clock", "port"));
    clock.maxRetry = settings.GetInt("clock", "maxRetry");
    clock.timeoutSeconds = settings.GetFloat("clock", "timeoutSeconds");
    // Widened before multiplying: 64 seconds make 640,000,000 ticks, but an int product would
    // overflow from 215 seconds.
    clock.intervalTicks =
        static_cast<std::int64_t>(settings.GetInt("clock", "refreshIntervalSeconds")) * 10'000'000;
    UnbiasedTime::SetDefaultSettings(clock);
}

}  // namespace Quillmere
