#pragma once
// Profiles a block: construct it at the top of the scope, and when the scope ends (or Dispose is
// called earlier) one line goes to the developer log on channel "ApiTimer". Durations under a
// millisecond are written in 100 ns ticks, longer ones in whole milliseconds.
//
//     ApiTimer timer("Unload textures");
//     timer.addMessage = "12 assets";

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillmere {

class ApiTimer {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMillisecond = TicksPerSecond / 1000;

    // A discarded temporary would time nothing, hence nodiscard.
    [[nodiscard]] explicit ApiTimer(std::string text);
    ~ApiTimer();
    ApiTimer(const ApiTimer&) = delete;
    ApiTimer& operator=(const ApiTimer&) = delete;

    // Stops the stopwatch and logs; later calls do nothing.
    void Dispose();
    // Elapsed 100 ns ticks: still counting until Dispose, fixed afterwards.
    std::int64_t ElapsedTicks() const;

    // The line Dispose logs for that many elapsed ticks.
    static std::string FormatLine(std::string_view text, std::int64_t elapsedTicks,
                                  std::string_view message);

    std::string addMessage;

private:
    using Clock = std::chrono::steady_clock;

    std::string m_Text;
    Clock::time_point m_Started;
    std::int64_t m_StoppedTicks = 0;
    bool m_Disposed = false;
};

}  // namespace Quillmere
