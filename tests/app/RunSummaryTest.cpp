#include "app/RunSummary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

// A window run counts what it played on the game clock: when the clock stands still (here, as a
// pause would hold it), the wall clock goes on but "played" does not.
TEST(RunSummary, PlayedTimeIsGameTimeNotTheTimeTheClockStoodStill) {
    engine::Runtime runtime{engine::RuntimeOptions{engine::ClockMode::Simulated, 1.0 / 60.0}};
    for (int i = 0; i < 60; ++i)
        runtime.Step();
    runtime.time().timeScale = 0.0;
    for (int i = 0; i < 60; ++i)
        runtime.Step();

    const arena::RunSummary summary = arena::RunSummary::Gather(runtime, true, true, 7, 3.0);
    EXPECT_NEAR(summary.playedSeconds, 1.0, 1e-6);

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    summary.Print(out);
    std::rewind(out);
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_THAT(text, ::testing::HasSubstr("  frames:       120 (1.00 s played, 3.000 s wall)\n"));
}

}  // namespace
