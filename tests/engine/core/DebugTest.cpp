/*
 * Checks the static logging and application interface. Log calls flow to a LogCapture or a
 * listener as entries with a type, a message and a stack trace, and the tests compare those. How
 * much trace an entry carries depends on a setting per log type held by Application. That setting
 * outlives a test, so the fixture resets Application after each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Outside the anonymous namespace: frames are named from exported symbols.
void NamedCaller() {
    Debug::LogError("from a named caller");
}

namespace {

struct DebugTest : ::testing::Test {
    // The platform and trace settings changed below are static, so they would leak into the next
    // test without this.
    ~DebugTest() override { Application::ResetForTests(); }
};

TEST_F(DebugTest, EntriesCarryTypeTagAndMessage) {
    LogCapture log;
    Debug::Log("plain");
    Debug::LogWarning("careful");
    // A non-empty tag is joined to the message with a colon and a space, while an empty tag adds
    // nothing, not even the separator.
    Debug::Write(LogType::Error, "[ARENA][Core]", "failed", nullptr);
    Debug::Write(LogType::Assert, "", "untagged", nullptr);
    Debug::LogException(std::runtime_error("went wrong"));
    ASSERT_EQ(log.entries().size(), 5u);
    EXPECT_THAT(log.messages(), ElementsAre("plain", "careful", "[ARENA][Core]: failed", "untagged",
                                            "std::runtime_error: went wrong"));
    EXPECT_EQ(log.entries()[2].type, LogType::Error);
    EXPECT_EQ(log.entries()[4].type, LogType::Exception);
    // The numeric values are pinned too, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
}

TEST_F(DebugTest, StackTraceFollowsThePerTypeSetting) {
    LogCapture log;
    // One caller logs under three settings in turn, so entries 0, 1 and 2 differ only in their
    // trace.
    Application::SetStackTraceLogType(LogType::Error, StackTraceLogType::None);
    NamedCaller();
    Application::SetStackTraceLogType(LogType::Error, StackTraceLogType::ScriptOnly);
    NamedCaller();
    Application::SetStackTraceLogType(LogType::Error, StackTraceLogType::Full);
    NamedCaller();
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[0].stackTrace, "");
    const std::string& script = log.entries()[1].stackTrace;
    EXPECT_THAT(script, HasSubstr("NamedCaller"));
    // The script-only trace has to drop the logger's own frames and the C library's, yet keep the
    // caller.
    EXPECT_THAT(script, ::testing::Not(HasSubstr("engine::Debug::")));
    EXPECT_THAT(script, ::testing::Not(HasSubstr("libc")));
    const std::string& full = log.entries()[2].stackTrace;
    EXPECT_THAT(full, HasSubstr("NamedCaller"));
    // Newlines stand in for frames: the full trace must have more of them than the filtered one.
    EXPECT_GT(std::count(full.begin(), full.end(), '\n'),
              std::count(script.begin(), script.end(), '\n'));
}

TEST_F(DebugTest, ListenersCanBeRemovedAndStderrSilenced) {
    std::vector<std::string> seen;
    const auto id = Debug::AddListener([&](const LogEntry& e) { seen.push_back(e.message); });
    Debug::SetWriteToStderr(false);
    Debug::Log("one");
    // Only "one" arrives before the removal. Stderr is silenced across both calls, which shows
    // that listeners still get entries then.
    Debug::RemoveListener(id);
    Debug::Log("two");
    Debug::SetWriteToStderr(true);
    EXPECT_THAT(seen, ElementsAre("one"));
}

TEST_F(DebugTest, ApplicationKnowsItselfAndItsDataFolder) {
    EXPECT_EQ(Application::identifier(), "com.quillmere.arena");
    EXPECT_FALSE(Application::version().empty());
    EXPECT_EQ(Application::platform(), RuntimePlatform::Linux);
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    // Nothing in this test sets a trace type, so these are the defaults that the reset restores.
    EXPECT_EQ(Application::GetStackTraceLogType(LogType::Log), StackTraceLogType::None);
    EXPECT_EQ(Application::GetStackTraceLogType(LogType::Exception), StackTraceLogType::ScriptOnly);
}

}  // namespace
