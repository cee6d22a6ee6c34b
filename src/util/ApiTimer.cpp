/*
 * Reads the clock on construction and logs the elapsed time once, through Dispose or else the
 * destructor.
 */
#include "src/util/ApiTimer.h"

#include <ratio>
#include <utility>

#include "src/util/DevLog.h"
#include "src/util/Format.h"

namespace Quillmere {

ApiTimer::ApiTimer(std::string text) : m_Text(std::move(text)), m_Started(Clock::now()) {}

ApiTimer::~ApiTimer() {
    if (!m_Disposed) Dispose();
}

void ApiTimer::Dispose() {
    if (m_Disposed) return;
    // Must come before m_Disposed is set: from then on ElapsedTicks returns m_StoppedTicks, which
    // would still be 0.
    m_StoppedTicks = ElapsedTicks();
    m_Disposed = true;
    DevLog::Log("ApiTimer", FormatLine(m_Text, m_StoppedTicks, addMessage));
}

std::int64_t ApiTimer::ElapsedTicks() const {
    if (m_Disposed) return m_StoppedTicks;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    return std::chrono::duration_cast<Ticks>(Clock::now() - m_Started).count();
}

std::string ApiTimer::FormatLine(std::string_view text, std::int64_t elapsedTicks,
                                 std::string_view message) {
    // 9,999 ticks are printed as ticks, while 12,000 are divided into 1.2 and printed as 1ms.
    if (elapsedTicks < TicksPerMillisecond)
        return Format("Profiled {0}: {1} ticks {2}", text, elapsedTicks, message);
    const double milliseconds =
        static_cast<double>(elapsedTicks) / static_cast<double>(TicksPerMillisecond);
    return Format("Profiled {0}: {1:0}ms {2}", text, milliseconds, message);
}

}  // namespace Quillmere
