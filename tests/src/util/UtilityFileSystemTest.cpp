#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "src/util/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace Quillmere {
namespace {

namespace fs = std::filesystem;
using Command = std::vector<std::string>;

// Restores the working folder a test moved to.
class WorkingFolder {
public:
    // The old folder is saved in the initialiser, before the body changes the process-wide working
    // folder.
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

TEST(UtilityFileSystem, FileBrowserOpensAFolderAtItselfAndAFileAtItsFolder) {
    quill::test::TempDir dir;
    fs::create_directories(dir / "saves");
    quill::test::WriteFile(dir, "saves/slot1.dat", "x");
    fs::create_directories(dir / "-rf");
    const std::string root = dir.str();

    // Declared after dir, so it is destroyed first and the process has left the temporary folder
    // before dir goes away.
    WorkingFolder here(dir.path());
    struct Case {
        fs::path path;
        Command expected;
    };
    // Relative paths come out absolute with the "." step removed, a file gives its parent folder,
    // and a missing path gives an empty command.
    const std::vector<Case> cases = {
        {dir / "saves", {"xdg-open", root + "/saves"}},
        {dir / "saves/slot1.dat", {"xdg-open", root + "/saves"}},
        {"saves/./slot1.dat", {"xdg-open", root + "/saves"}},
        {"-rf", {"xdg-open", root + "/-rf"}},  // never a leading dash that reads as an option
        {dir / "missing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(FileSystem::FileExplorerCommand(c.path), c.expected);
    }
}

TEST(UtilityFileSystem, OpenFileExplorerLaunchesTheCommandOnlyForExistingPaths) {
    quill::test::TempDir dir;
    std::vector<Command> launched;
    const FileSystem::Launcher record = [&launched](const Command& argv) {
        launched.push_back(argv);
        return true;
    };
    EXPECT_TRUE(FileSystem::OpenFileExplorer(dir.path(), record));
    EXPECT_FALSE(FileSystem::OpenFileExplorer(dir / "missing", record));
    // A single entry shows that the missing path never reached the launcher.
    EXPECT_EQ(launched, (std::vector<Command>{{"xdg-open", dir.str()}}));
    EXPECT_FALSE(FileSystem::OpenFileExplorer(dir.path(), [](const Command&) { return false; }));
}

TEST(UtilityFileSystem, SpawnPassesArgumentsAsTheyAreWithoutAShell) {
    quill::test::TempDir dir;
    // A shell would end the command at the semicolon and create a file named "a", which is why
    // that name is checked below.
    const fs::path odd = dir / "a;b $(echo x) 'c'";
    ASSERT_TRUE(FileSystem::Spawn({"touch", odd.string()}));
    // Spawn can return before touch has run, so poll for up to 500 * 10 ms = 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(odd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_FALSE(FileSystem::Spawn({(dir / "no-such-program").string()}));
    EXPECT_FALSE(FileSystem::Spawn({}));
}

TEST(UtilityFileSystem, EmptyFoldersAreRemovedDepthFirstAndReported) {
    quill::test::TempDir dir;
    quill::test::TempDir outside;
    for (const char* folder : {"a", "b/c/d", "e/f", "g"})
        fs::create_directories(dir / folder);
    quill::test::WriteFile(dir, "e/f/keep.txt", "1");
    quill::test::WriteFile(dir, "top.txt", "1");
    fs::create_directories(outside / "empty");
    // The link makes g non-empty, so g must stay, and the empty folder it points to must not be
    // entered or removed.
    fs::create_directory_symlink(outside / "empty", dir / "g" / "link");

    engine::LogCapture log;
    EXPECT_EQ(FileSystem::SearchAndDestroyEmptyFolders(dir.path()), 4);

    for (const char* gone : {"a", "b", "b/c", "b/c/d"})
        EXPECT_FALSE(fs::exists(dir / gone)) << gone;
    // symlink_status looks at the link itself; a plain exists would follow it and test the target
    // instead.
    for (const char* kept : {"e/f/keep.txt", "top.txt", "g/link"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / kept))) << kept;
    EXPECT_TRUE(fs::exists(outside / "empty"));
    EXPECT_TRUE(fs::exists(dir.path()));

    const std::string root = dir.str();
    ASSERT_EQ(log.messages().size(), 1u);
    // Children are listed before their parents, because b/c is empty only once d is gone, and b
    // only once c is. With a, that makes 4.
    EXPECT_EQ(log.messages()[0], "[Folders] Removed the following empty folders from " + root +
                                     ":\n" + root + "/a\n" + root + "/b/c/d\n" + root + "/b/c\n" +
                                     root + "/b\nDeleted 4 directories");
}

TEST(UtilityFileSystem, AFolderThatCannotBeReadIsReportedAndTheWalkGoesOn) {
    // Root could read the locked folder, so the error under test would not occur.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    quill::test::TempDir dir;
    for (const char* folder : {"locked/inner", "later"})
        fs::create_directories(dir / folder);
    fs::permissions(dir / "locked", fs::perms::none);

    engine::LogCapture log;
    EXPECT_EQ(FileSystem::SearchAndDestroyEmptyFolders(dir.path()), 1);
    // Access is restored before the remaining checks so that the temporary folder can be cleaned
    // up.
    fs::permissions(dir / "locked", fs::perms::owner_all);

    EXPECT_TRUE(log.Contains("An error occured within: " + (dir / "locked").string()));
    EXPECT_FALSE(fs::exists(dir / "later"));
    EXPECT_TRUE(log.Contains("Deleted 1 directories"));
}

}  // namespace
}  // namespace Quillmere
