/*
 * Checks the text ApiTimer builds from a label, a tick count and a message, and that the first
 * Dispose freezes its elapsed time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "src/util/ApiTimer.h"

namespace Quillmere {
namespace {

TEST(ApiTimer, LineShowsTicksUnderAMillisecondAndRoundedMillisecondsFromThere) {
    struct Case {
        std::int64_t ticks;
        const char* message;
        const char* expected;
    };
    // Ten thousand ticks make a millisecond, so 9,999 is the last count shown raw; 123,454,999 is
    // 12,345.4999 ms and rounds down.
    const std::vector<Case> cases = {
        {0, "", "Profiled Load: 0 ticks "},
        {9'999, "cold", "Profiled Load: 9999 ticks cold"},
        {10'000, "", "Profiled Load: 1ms "},
        {15'000, "", "Profiled Load: 2ms "},
        {25'000, "cold", "Profiled Load: 3ms cold"},  // halves away from zero
        {123'454'999, "", "Profiled Load: 12345ms "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(ApiTimer::FormatLine("Load", c.ticks, c.message), c.expected);
    }
}

TEST(ApiTimer, DisposeStopsTheStopwatchOnce) {
    ApiTimer timer("Load");
    timer.Dispose();
    const std::int64_t stopped = timer.ElapsedTicks();
    // Waits a microsecond, ten ticks, so a second Dispose that stopped the watch again would give
    // a larger reading.
    const auto after = std::chrono::steady_clock::now() + std::chrono::microseconds(1);
    while (std::chrono::steady_clock::now() < after) {
    }
    timer.Dispose();
    EXPECT_EQ(timer.ElapsedTicks(), stopped);
    EXPECT_GE(stopped, 0);
}

}  // namespace
}  // namespace Quillmere
