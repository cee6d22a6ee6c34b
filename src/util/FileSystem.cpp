/*
 * Shows a path in the desktop's file manager and removes empty folders below a start folder. For
 * the first, FileExplorerCommand chooses an argument list, a launcher runs it, and SpawnWatched
 * leaves a detached thread to wait for the process and publish its result. For the second,
 * SweepFolder recurses through the tree while one Sweep gathers the report and the count, which
 * are logged together at the end.
 */
#include "src/util/FileSystem.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/core/Debug.h"

extern char** environ;

namespace Quillmere {

namespace fs = std::filesystem;

namespace {

struct Sweep {
    std::string report;
    int deleted = 0;

    void Failed(const fs::path& folder, const std::error_code& error) {
        report += "An error occured within: " + folder.string() + "\n" + error.message() + "\n";
    }
};

// Empties `folder` of its empty sub-folders, deepest first; false when it could not be listed.
bool SweepFolder(const fs::path& folder, Sweep& sweep) {
    std::error_code error;
    std::vector<fs::path> subfolders;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        // The link itself is examined, not its target, so a symbolic link to a folder is neither
        // entered nor removed.
        const fs::file_status status = it->symlink_status(statusError);
        if (!statusError && fs::is_directory(status)) subfolders.push_back(it->path());
    }
    if (error) {
        sweep.Failed(folder, error);
        return false;
    }
    // Directory iteration has no specified order; sorting makes the order of the report
    // repeatable.
    std::sort(subfolders.begin(), subfolders.end());
    for (const fs::path& subfolder : subfolders) {
        // The recursion comes before the emptiness test: with a/b/c holding no files, c goes
        // first, which leaves b empty, and then a. A subfolder that could not be listed is skipped
        // here, its failure already in the report. The start folder is not tested itself, so it
        // stays even when it ends up empty.
        if (!SweepFolder(subfolder, sweep)) continue;
        const bool empty = fs::is_empty(subfolder, error);
        if (!error && empty && fs::remove(subfolder, error)) {
            sweep.report += subfolder.string() + "\n";
            ++sweep.deleted;
        }
        if (error) sweep.Failed(subfolder, error);
        error.clear();
    }
    return true;
}

}  // namespace

std::vector<std::string> FileSystem::FileExplorerCommand(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (error) return {};
    const fs::file_status status = fs::status(absolute, error);
    if (error || !fs::exists(status)) return {};
    const bool folder = fs::is_directory(status);
#if defined(__APPLE__) && TARGET_OS_OSX
    if (folder) return {"open", absolute.string()};
    return {"open", "-R", absolute.string()};
#elif (defined(__linux__) && !defined(__ANDROID__)) || defined(__FreeBSD__) || \
    defined(__OpenBSD__) || defined(__NetBSD__)
    // The desktop's opener cannot select a file, so a file shows as its folder.
    return {"xdg-open", (folder ? absolute : absolute.parent_path()).string()};
#else
    (void)folder;
    return {};
#endif
}

bool FileSystem::OpenFileExplorer(const fs::path& path) {
    return OpenFileExplorer(path, &Spawn);
}

bool FileSystem::OpenFileExplorer(const fs::path& path, const Launcher& launch) {
    const std::vector<std::string> command = FileExplorerCommand(path);
    return !command.empty() && launch(command);
}

bool FileSystem::Spawn(const std::vector<std::string>& argv) {
    // The watcher reaps the child either way; nobody need read its status.
    return SpawnWatched(argv) != nullptr;
}

FileSystem::ProcessStatus FileSystem::SpawnWatched(const std::vector<std::string>& argv) {
    if (argv.empty()) return nullptr;
    // These pointers refer to the strings of argv, which outlives the spawn call; the list must
    // end with a null pointer.
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        return nullptr;
    // Owned jointly by the caller and the detached thread, so either may let go of it first.
    auto status = std::make_shared<std::atomic<ProcessState>>(ProcessState::Running);
    std::thread([pid, status] {
        int code = 0;
        const bool ended = waitpid(pid, &code, 0) == pid;
        // Only a normal exit with code 0 counts as success; another code, death by a signal or a
        // failed wait gives Failed.
        status->store(ended && WIFEXITED(code) && WEXITSTATUS(code) == 0 ? ProcessState::Succeeded
                                                                         : ProcessState::Failed);
    }).detach();
    return status;
}

int FileSystem::SearchAndDestroyEmptyFolders(const fs::path& start) {
    Sweep sweep;
    sweep.report = "[Folders] Removed the following empty folders from " + start.string() + ":\n";
    SweepFolder(start, sweep);
    sweep.report += "Deleted " + std::to_string(sweep.deleted) + " directories";
    engine::Debug::Log(sweep.report);
    return sweep.deleted;
}

}  // namespace Quillmere
