#pragma once
// Developer aids for desktop runs: showing a path in the system's file browser, and sweeping away
// empty folders left behind by tools.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quillmere {

class FileSystem {
public:
    // Runs a program with an argument vector (argv[0] is the program, looked up on PATH) and
    // says whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The command that shows `path` in the desktop's file browser: a folder opened at itself, a
    // file by opening its folder (and selecting it where the browser can). The path is made
    // absolute, so that it can never read as an option. Empty for a path that does not exist, or
    // where there is no desktop.
    static std::vector<std::string> FileExplorerCommand(const std::filesystem::path& path);

    // Starts FileExplorerCommand(path) without waiting for it; false when there is nothing to
    // start or it could not start.
    static bool OpenFileExplorer(const std::filesystem::path& path);
    static bool OpenFileExplorer(const std::filesystem::path& path, const Launcher& launch);

    // Deletes, depth first, every folder below `start` that holds nothing once its own sub-folders
    // are handled, and reports to the engine log what went and what failed. Symbolic links are
    // neither followed nor deleted. Returns the number of folders deleted.
    static int SearchAndDestroyEmptyFolders(const std::filesystem::path& start);

    // Starts argv[0] (looked up on PATH) with the given arguments directly, without a shell, and
    // reaps it in the background.
    static bool Spawn(const std::vector<std::string>& argv);

    // How a program started by SpawnWatched is doing, read from any thread.
    enum class ProcessState : int { Running, Succeeded, Failed };
    using ProcessStatus = std::shared_ptr<std::atomic<ProcessState>>;
    // As Spawn, and the status turns to Succeeded or Failed (a non-zero exit or a signal) when
    // the program ends; null when it could not start.
    static ProcessStatus SpawnWatched(const std::vector<std::string>& argv);
};

}  // namespace Quillmere
