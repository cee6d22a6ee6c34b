/*
 * Ties the unbiased clock to a local time server by resetting it, giving it the server's port as
 * default settings, and stepping the runtime until the answer is applied.
 */
#include "tests/support/LocalClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "src/time/UnbiasedTime.h"

namespace quill::test {

using Quillmere::UnbiasedTime;

LocalClock::LocalClock() : server_({Quillmere::test::SntpReply::Answer(kSeconds)}) {
    UnbiasedTime::ResetForTests();
    UnbiasedTime::Settings settings;
    settings.ntpServer = "127.0.0.1";
    settings.ntpPort = server_.port();
    settings.maxRetry = 1;
    settings.timeoutSeconds = 0.5f;
    UnbiasedTime::SetDefaultSettings(settings);
}

// The body runs before server_ is destroyed, so the clock is reset while its server still exists.
LocalClock::~LocalClock() { UnbiasedTime::ResetForTests(); }

void LocalClock::AdoptNetworkTime(engine::Runtime& rt) {
    UnbiasedTime& clock = UnbiasedTime::Instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (UnbiasedTime::Status() != UnbiasedTime::TimeStatus::Success &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine::Application::NotifyFocus(true);
        rt.Step();
    }
    // A fatal assertion returns from this function alone; the calling test carries on unless it
    // checks for the failure.
    ASSERT_EQ(UnbiasedTime::Status(), UnbiasedTime::TimeStatus::Success)
        << "the local time server did not answer";
    (void)clock;
}

}  // namespace quill::test
