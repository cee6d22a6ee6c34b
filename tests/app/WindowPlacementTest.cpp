/*
 * Checks how the window's starting size, fullscreen flag and sample count are picked from the
 * command line, the settings file and a stored size. Each test keeps both files in one temporary
 * directory, so the order of steps matters: the default is expected while nothing is stored yet,
 * and the saved size then feeds the expectations after it. Bad input takes two routes: a stored
 * size falls back quietly, a setting throws.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "app/Options.h"
#include "src/core/Settings.h"
#include "tests/support/TestSupport.h"

namespace arena {
namespace {

constexpr WindowSize kDefault{720, 1280};

// The section is pasted in as raw JSON, so it must be a complete value: {"samples": 0} becomes
// {"window": {"samples": 0}}.
Quillmere::Settings WithWindow(const quill::test::TempDir& dir, const std::string& section) {
    const std::string path =
        quill::test::WriteFile(dir, "settings.json", "{\"window\": " + section + "}");
    return Quillmere::Settings::Load(path);
}

// The command line wins over the settings file, the file over the size remembered from the last
// run, and that over the portrait default.
TEST(WindowPlacement, CommandLineThenSettingsThenTheLastSizeThenTheDefault) {
    quill::test::TempDir dir;
    Options cli;
    cli.windowSize = std::make_pair(1280, 720);
    const Quillmere::Settings none = Quillmere::Settings::Defaults();
    const Quillmere::Settings set = WithWindow(dir, R"({"size": "1080x1920"})");

    EXPECT_EQ(ChooseWindowPlacement({}, none, dir.path(), kDefault).size, kDefault);
    std::string error;
    ASSERT_TRUE(SaveRememberedSize(dir.path(), {900, 700}, error)) << error;
    EXPECT_EQ(LoadRememberedSize(dir.path()), (WindowSize{900, 700}));
    EXPECT_EQ(ChooseWindowPlacement({}, none, dir.path(), kDefault).size, (WindowSize{900, 700}));
    EXPECT_EQ(ChooseWindowPlacement({}, set, dir.path(), kDefault).size, (WindowSize{1080, 1920}));
    EXPECT_EQ(ChooseWindowPlacement(cli, set, dir.path(), kDefault).size, (WindowSize{1280, 720}));

    EXPECT_FALSE(ChooseWindowPlacement({}, none, dir.path(), kDefault).fullscreen);
    EXPECT_EQ(ChooseWindowPlacement({}, none, dir.path(), kDefault).samples, 4);
    // An explicit 0 must survive as 0 and not be taken for a missing value, which gives 4 as in
    // the check above.
    EXPECT_EQ(ChooseWindowPlacement({}, WithWindow(dir, R"({"samples": 0})"), dir.path(), kDefault)
                  .samples,
              0);
    EXPECT_TRUE(
        ChooseWindowPlacement({}, WithWindow(dir, R"({"fullscreen": true})"), dir.path(), kDefault)
            .fullscreen);
}

// A damaged or foreign file only loses the remembered size; a size in the settings file that is
// not one stops the start, naming the key.
TEST(WindowPlacement, AnUnreadableMemoryFallsBackAndABadSettingIsAnError) {
    quill::test::TempDir dir;
    for (const char* stored :
         {"", "{", "[720, 1280]", R"({"width": 0, "height": 5})",
          R"({"width": "720", "height": 1280})", R"({"width": 99999, "height": 5})"}) {
        SCOPED_TRACE(stored);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load reads it; opening truncates, so each case replaces the previous one.
        std::ofstream(RememberedSizeFile(dir.path())) << stored;
        EXPECT_EQ(LoadRememberedSize(dir.path()), std::nullopt);
        EXPECT_EQ(
            ChooseWindowPlacement({}, Quillmere::Settings::Defaults(), dir.path(), kDefault).size,
            kDefault);
    }
    try {
        ChooseWindowPlacement({}, WithWindow(dir, R"({"size": "wide"})"), dir.path(), kDefault);
        // Reached when nothing was thrown; an exception of another type leaves the test body and
        // fails it too.
        FAIL() << "a size that is not one was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "settings.json: 'window.size' must be a size like 720x1280, not 'wide'");
    }
}

}  // namespace
}  // namespace arena
