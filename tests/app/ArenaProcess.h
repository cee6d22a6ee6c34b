#pragma once
// Running the real arena binary from a test: in the foreground with its output, in the background
// until interrupted, with its stdout on a file of the test's choosing; and what the runs need
// around them (settings with key material, the summary line, the standard tools that undo and redo
// a save's layers, a preferences file held locked by another program).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "src/persistence/Bytes.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace arena::test {

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the real arena binary with these arguments, without a shell.
inline Outcome RunArena(std::vector<std::string> args) {
    args.insert(args.begin(), ARENA_BINARY);
    const quill::test::ProcessResult run = quill::test::RunProcess(args, true);
    return {run.exitCode, run.output};
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// An arena started in the background with stdout and stderr on `outputFile`.
class BackgroundArena {
public:
    BackgroundArena(std::vector<std::string> args, std::string outputFile)
        : output_(std::move(outputFile)) {
        args.insert(args.begin(), ARENA_BINARY);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~BackgroundArena() {
        if (pid_ > 0) Interrupt();
    }
    BackgroundArena(const BackgroundArena&) = delete;
    BackgroundArena& operator=(const BackgroundArena&) = delete;

    bool started() const { return pid_ > 0; }

    // Asks it to stop the way a terminal's Ctrl+C does; its exit status, or -1 when a signal
    // ended it.
    int Interrupt() {
        kill(pid_, SIGINT);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Waits for it to end by itself; its exit status, or -1 when a signal ended it.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Ends it at once, as a crash or a dead battery would: nothing of its quit path runs.
    void Kill() {
        kill(pid_, SIGKILL);
        Wait();
    }

    std::string output() const { return ReadText(output_); }

private:
    std::string output_;
    pid_t pid_ = -1;
};

// Waits (up to a few seconds) for a file a starting run creates.
inline bool WaitFor(const std::filesystem::path& file) {
    for (int i = 0; i < 500; ++i) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) return true;
        usleep(10000);
    }
    return false;
}

// Runs the binary with its stdout on `stdoutFile` (say /dev/full); stderr is the outcome's output.
inline Outcome RunArenaWithStdout(std::vector<std::string> args, const std::string& stdoutFile) {
    args.insert(args.begin(), ARENA_BINARY);
    Outcome outcome;
    int ends[2];
    if (pipe(ends) != 0) return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return outcome;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        outcome.output.append(buffer, static_cast<std::size_t>(n));
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Sets an environment variable for the runs started while it lives (the consent check reads the
// time zone, the default folders follow the XDG variables).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// The JSON a settings file needs to keep the clock off the network (no attempts, so it adopts the
// device time).
inline constexpr const char* kOfflineClock = R"({"clock": {"server": "127.0.0.1", "maxRetry": 0}})";

// A settings file that keeps the clock off the network, with save-encryption key material made
// by the keygen tool.
inline std::string OfflineSettings(const quill::test::TempDir& dir) {
    const std::string path = (dir / "settings.json").string();
    std::ofstream(path) << kOfflineClock;
    const Outcome keygen = RunArena({"keygen", "--settings", path});
    EXPECT_EQ(keygen.exitCode, 0) << keygen.output;
    return path;
}

// The summary a run prints as its last line.
inline nlohmann::json Summary(const std::string& output) {
    const std::size_t end = output.find_last_not_of('\n');
    const std::size_t start = output.rfind('\n', end);
    return nlohmann::json::parse(output.substr(start == std::string::npos ? 0 : start + 1));
}

inline std::string Hex(const Quillmere::Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The layers of a stored slot text, undone and redone with the standard command-line tools.
struct SlotTools {
    const quill::test::TempDir& dir;
    std::string keyHex, ivHex;

    std::string Decode(const std::string& slotText) const {
        using quill::test::RunProcess;
        using quill::test::WriteFile;
        const auto b64 = RunProcess({"base64", "-d", WriteFile(dir, "slot.b64", slotText)});
        const auto aes = RunProcess({"openssl", "enc", "-d", "-aes-128-cbc", "-K", keyHex, "-iv",
                                     ivHex, "-in", WriteFile(dir, "slot.aes", b64.output)});
        const auto xml = RunProcess({"gzip", "-dc", WriteFile(dir, "slot.gz", aes.output)});
        EXPECT_EQ(b64.exitCode + aes.exitCode + xml.exitCode, 0);
        return xml.output;
    }
    std::string Encode(const std::string& xml) const {
        using quill::test::RunProcess;
        using quill::test::WriteFile;
        const auto gz = RunProcess({"gzip", "-9c", WriteFile(dir, "new.xml", xml)});
        const auto aes = RunProcess({"openssl", "enc", "-aes-128-cbc", "-K", keyHex, "-iv", ivHex,
                                     "-in", WriteFile(dir, "new.gz", gz.output)});
        const auto b64 = RunProcess({"base64", "-w", "0", WriteFile(dir, "new.aes", aes.output)});
        EXPECT_EQ(gz.exitCode + aes.exitCode + b64.exitCode, 0);
        return b64.output;
    }
};

// Another program's connection that holds the write lock of a preferences file.
class LockedPrefs {
public:
    explicit LockedPrefs(const std::string& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // The app may be committing at this moment; its commits are short.
        sqlite3_busy_timeout(db_, 5000);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~LockedPrefs() { Release(); }
    LockedPrefs(const LockedPrefs&) = delete;
    LockedPrefs& operator=(const LockedPrefs&) = delete;

    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace arena::test
