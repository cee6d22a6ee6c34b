/*
 * Checks which DevLog calls reach the engine log and what text they leave there. Each test that
 * logs opens a LogCapture beforehand and then compares the captured entries. DevLog takes a
 * channel and a composite format, puts a product tag and the channel in front, and turns a
 * formatting failure into part of the message. The last test covers DebugOnly, whose notice has no
 * such tag.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/util/DebugOnly.h"
#include "src/util/DevLog.h"

using namespace Quillmere;
using engine::LogCapture;
using engine::LogType;
using ::testing::ElementsAre;

namespace {

TEST(DevLog, OnlyErrorsAssertsAndExceptionsReachTheLogInTaggedForm) {
    LogCapture log;
    DevLog::Log("Core", "plain");
    DevLog::Log("Core", "formatted {0}", 1);
    DevLog::LogWarning("Core", "warning");
    DevLog::Log(LogType::Warning, "Core", "typed {0}", 2);
    EXPECT_TRUE(log.entries().empty());

    DevLog::LogError("Core", "broken");
    DevLog::LogError("Save", "slot {0} of {1}", 2, 3);
    DevLog::Log(LogType::Assert, "", "no channel");
    DevLog::Log(nullptr, LogType::Error, "Analytics", "with context {0}", true);
    // An exception is logged by type and message alone, without the tag or channel.
    DevLog::LogException("Core", std::runtime_error("thrown"));
    EXPECT_THAT(log.messages(),
                ElementsAre("[ARENA][Core]: broken", "[ARENA][Save]: slot 2 of 3",
                            "[ARENA][]: no channel", "[ARENA][Analytics]: with context True",
                            "std::runtime_error: thrown"));
    EXPECT_EQ(log.entries()[2].type, LogType::Assert);
    EXPECT_EQ(log.entries()[4].type, LogType::Exception);
}

TEST(DevLog, FormatSafelyTurnsFormatterErrorsIntoNotes) {
    LogCapture log;
    // One argument leaves {1} out of range. The entry keeps the raw format and adds the reason, so
    // a bad log call neither throws nor loses its text.
    DevLog::LogError("Core", "{0} and {1}", "one");
    DevLog::LogError("Core", nullptr, 1);
    DevLog::LogError("Core", "unbalanced {0", 1);
    EXPECT_THAT(log.messages(),
                ElementsAre("[ARENA][Core]: {0} and {1} (FORMAT EXCEPTION: Index (zero based) must "
                            "be greater than or equal to zero and less than the size of the "
                            "argument list.)",
                            "[ARENA][Core]: (ARGUMENT NULL EXCEPTION: Value cannot be null. "
                            "(Parameter 'format'))",
                            "[ARENA][Core]: unbalanced {0 (FORMAT EXCEPTION: Input string was not "
                            "in a correct format.)"));
}

TEST(DevLog, ProductTagIsTheUpperCasedLastSegmentComputedOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"com.quillmere.arena", "ARENA"}, {"arena", "ARENA"}, {"a.b.Quill-Game", "QUILL-GAME"},
        {"trailing.", ""}};
    for (const auto& [identifier, tag] : cases) EXPECT_EQ(DevLog::TagFor(identifier), tag);

    // The tag may already have been computed by an earlier test, so the check compares two calls
    // and not a fixed text.
    const std::string first = DevLog::Tag();
    engine::Application::SetIdentifier("org.other.product");
    EXPECT_EQ(DevLog::Tag(), first);
    engine::Application::ResetForTests();
}

TEST(DevLog, DebugOnlyAnnouncesItselfThroughTheEngineLog) {
    engine::Runtime rt;
    LogCapture log;
    engine::GameObject& go = engine::GameObject::Create("Cheats");
    go.AddComponent<DebugOnly>();
    ASSERT_EQ(log.entries().size(), 1u);
    // An entry of type Log gets through here, though DevLog::Log drops plain messages.
    EXPECT_EQ(log.entries()[0].type, LogType::Log);
    EXPECT_EQ(log.entries()[0].message,
              "[Debug Only] object 'Cheats' is present and enabled in this build.");
    EXPECT_EQ(log.entries()[0].context, &go);
}

}  // namespace
