// The game's data folder: private, the one named, one process at a time, and a run whose progress
// cannot be kept says so.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ArenaProcess.h"

namespace {

using namespace arena::test;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// The mask keeps the nine read, write and execute bits. A set-gid bit inherited from a parent
// folder would otherwise upset the exact comparisons.
fs::perms Permissions(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

TEST(ArenaDataFolder, TheGameKeepsItsFilesPrivateAndInTheFolderNamed) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    ScopedEnv dataHome("XDG_DATA_HOME", (dir / "share").string());
    // Outside the GDPR zones analytics tracks from the start, so its queue file is made at once.
    ScopedEnv tokyo("TZ", "Asia/Tokyo");
    // Neither saves nor saves/arena exists yet, so the game has to create both levels, and both
    // are checked for privacy below.
    const fs::path data = dir / "saves" / "arena";

    const Outcome run = RunArena(
        {"--headless", "--frames", "2", "--settings", settings, "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_TRUE(fs::exists(data / "prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(data / "analytics-queue.sqlite3")) << "the queue follows --data-dir";
    // The test itself never creates this folder, so its presence would mean that the game had
    // fallen back to XDG_DATA_HOME.
    EXPECT_FALSE(fs::exists(dir / "share")) << "nothing lands in the default data folder";
    EXPECT_EQ(Permissions(data), fs::perms::owner_all);
    EXPECT_EQ(Permissions(data.parent_path()), fs::perms::owner_all);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
        // Folders need the execute bit to be entered, so they are 0700 while files are 0600. The
        // walk also covers files the test does not know by name.
        const fs::perms expected = entry.is_directory()
                                       ? fs::perms::owner_all
                                       : fs::perms::owner_read | fs::perms::owner_write;
        EXPECT_EQ(Permissions(entry.path()), expected) << entry.path();
    }
}

TEST(ArenaDataFolder, ASecondProcessOnTheSameFolderStopsAndSaysSo) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const std::string data = (dir / "data").string();
    // The same arguments are used while the folder is held and after it is free, so the different
    // results can only come from the first process.
    const std::vector<std::string> shortRun = {"--headless", "--frames",   "2", "--settings",
                                               settings,     "--data-dir", data};
    BackgroundArena first(
        {"--headless", "--seconds", "100000", "--settings", settings, "--data-dir", data},
        (dir / "first.txt").string());
    ASSERT_TRUE(first.started());
    // The preferences file shows that the first process has got as far as using the folder.
    // Without this wait the second process could get there first and the roles would be swapped.
    ASSERT_TRUE(WaitFor(dir / "data" / "prefs.sqlite3"));

    const std::string inUse =
        "the data folder '" + data + "' is in use by another arena process; close that one first";
    const Outcome second = RunArena(shortRun);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_THAT(second.output, HasSubstr("arena: " + inUse));
    const Outcome exported =
        RunArena({"save", "export", "--settings", settings, "--data-dir", data});
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_THAT(exported.output, HasSubstr("arena save: " + inUse));

    // An interrupt counts as a normal end, hence 0. It has to come before the next run, which
    // needs the folder released.
    EXPECT_EQ(first.Interrupt(), 0) << first.output();
    const Outcome after = RunArena(shortRun);
    EXPECT_EQ(after.exitCode, 0) << "the folder is free once the first has quit: " << after.output;
}

TEST(ArenaDataFolder, ARunWhoseProgressCannotBeWrittenFailsInsteadOfReportingSuccess) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const std::string data = (dir / "data").string();
    const std::string prefs = data + "/prefs.sqlite3";
    // This run creates the preferences file, so there is something to lock in both parts below.
    ASSERT_EQ(RunArena({"--headless", "--frames", "2", "--settings", settings, "--data-dir", data})
                  .exitCode,
              0);

    {
        // Locked before the start: nothing is played.
        LockedPrefs lock(prefs);
        const Outcome locked =
            RunArena({"--headless", "--frames", "5", "--settings", settings, "--data-dir", data});
        EXPECT_EQ(locked.exitCode, 1);
        EXPECT_THAT(locked.output,
                    HasSubstr("arena: the preferences file in '" + data +
                              "' cannot be written (another program holds it locked); nothing "
                              "was played"));
        // coreState is a key of the summary a run prints, so its absence shows that the program
        // stopped before reporting any play.
        EXPECT_THAT(locked.output, Not(HasSubstr("\"coreState\"")));
    }

    // Locked while the game runs: what it has to save on the way out cannot be written.
    ScopedEnv tokyo("TZ", "Asia/Tokyo");
    // A queue file left by an earlier run would satisfy the wait below at once. With it removed,
    // its return proves that the new process has booted.
    fs::remove(data + "/analytics-queue.sqlite3");
    BackgroundArena running(
        {"--headless", "--seconds", "100000", "--settings", settings, "--data-dir", data},
        (dir / "running.txt").string());
    ASSERT_TRUE(running.started());
    // The queue is made once the framework has booted, well after the start-up checks.
    ASSERT_TRUE(WaitFor(data + "/analytics-queue.sqlite3"));
    // The lock is taken only after the wait. Taken earlier, it would make the start-up check
    // refuse the run, as in the block above, and the saving on the way out would not be tested.
    LockedPrefs lock(prefs);
    // The same interrupt gives 0 in the test before this one; here the lock turns the result into
    // 1.
    EXPECT_EQ(running.Interrupt(), 1);
    EXPECT_THAT(running.output(), HasSubstr("arena: the progress of this run could not be written "
                                            "into '" +
                                            data + "'"));
}

}  // namespace
