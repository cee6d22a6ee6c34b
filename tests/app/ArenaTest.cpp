/*
 * Checks the arena program at two levels: option parsing is called directly, while the other tests
 * start the built binary as a child process and judge it by its exit code and printed text.
 * RunArena blocks until the child has closed its output and exited, so a test looks at a finished
 * run. Tests that need settings write them into a temporary folder first and pass the path on the
 * command line. The clock test does the same with the port of a local time server, which keeps the
 * expected time fixed.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "app/Options.h"
#include "support/SntpTestServer.h"
#include "support/TestSupport.h"

using ::testing::HasSubstr;

namespace {

// exitCode stays -1 when the pipe cannot be made or a signal ended the child. Real exit codes are
// 0 to 255, so the two cannot be confused.
struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the real arena binary with these arguments, without a shell.
Outcome RunArena(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        // Both streams share one pipe, so a test finds a message whichever stream it was printed
        // on.
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        // execv takes pointers to writable characters, hence the local copy here and the by-value
        // parameter. The strings must stay unchanged until execv, or the pointers in argv would
        // dangle.
        std::string binary = ARENA_BINARY;
        argv.push_back(binary.data());
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only if execv fails. _exit leaves out the exit handlers and buffered output
        // inherited from the test process, and 127 differs from the codes the tests expect.
        _exit(127);
    }
    // The parent has to drop its write end: read reports end of file only once no write end is
    // open, so the loop below would otherwise hang.
    close(fds[1]);
    Outcome out;
    char buf[4096];
    ssize_t n;
    // Reading comes before waitpid because a child that fills the pipe blocks until somebody
    // drains it; waiting first could deadlock.
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.output.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(ArenaOptions, ParsesEveryOptionAndWordsUsageErrors) {
    auto ok = arena::ParseOptions({"--headless", "--frames", "10", "--data-dir", "/tmp/x",
                                   "--seed", "42", "--settings", "/tmp/s.json"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.frames, 10);
    EXPECT_EQ(ok.options.dataDir, "/tmp/x");
    EXPECT_EQ(ok.options.seed, 42u);
    EXPECT_EQ(ok.options.settingsFile, "/tmp/s.json");
    EXPECT_EQ(arena::ParseOptions({"--seconds", "2.5"}).options.seconds, 2.5);

    // The refused values sit at the edges: 0 is just below the least frame count, and "nan" is
    // text that standard number parsers accept although it is not greater than 0.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not '0'"},
        {{"--frames", "ten"}, "--frames needs a whole number of at least 1, not 'ten'"},
        {{"--seconds", "-1"}, "--seconds needs a number greater than 0, not '-1'"},
        {{"--seconds", "nan"}, "--seconds needs a number greater than 0, not 'nan'"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295, not '-3'"},
        {{"--frames", "5", "--seconds", "1"}, "give --frames or --seconds, not both"},
        {{"--fly"}, "unknown option '--fly'"},
    };
    for (const auto& [args, message] : bad) {
        EXPECT_EQ(arena::ParseOptions(args).error, message) << args[0];
    }
}

// A settings file that keeps the clock off the network: no attempts, so it adopts the device time.
std::string OfflineSettings(const quill::test::TempDir& dir) {
    const std::string path = (dir / "settings.json").string();
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path) << R"({"clock": {"server": "127.0.0.1", "maxRetry": 0}})";
    return path;
}

TEST(ArenaBinary, HeadlessRunExitsZeroAndSaysWhatRan) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const Outcome run = RunArena({"--headless", "--frames", "10", "--data-dir", dir.str(), "--seed",
                                  "7", "--settings", settings});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("frames:       10 ("));
    EXPECT_THAT(run.output, HasSubstr("seed 7"));
    EXPECT_THAT(run.output, HasSubstr("scene:        Boot"));
    EXPECT_THAT(run.output, HasSubstr("core:         Initialized, 0 services, log tag [ARENA]"));

    const Outcome timed = RunArena(
        {"--headless", "--seconds", "3", "--data-dir", dir.str(), "--settings", settings});
    EXPECT_EQ(timed.exitCode, 0) << timed.output;
    // 3 simulated seconds at 60 frames a second give 180 frames.
    EXPECT_THAT(timed.output, HasSubstr("frames:       180 (3.00 s simulated"));
    EXPECT_THAT(timed.output, HasSubstr("routine ticks: 2"));
}

TEST(ArenaBinary, HelpVersionAndUsageErrorsHaveTheirExitCodes) {
    const Outcome help = RunArena({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--data-dir DIR"));
    const Outcome version = RunArena({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // MatchesRegex has to match the whole output, so an extra log line before or after the version
    // fails the test.
    EXPECT_THAT(version.output, ::testing::MatchesRegex("arena [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    const Outcome bad = RunArena({"--frames", "-2"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_THAT(bad.output, HasSubstr("Try 'arena --help'"));
}

TEST(ArenaBinary, BrokenSettingsFileStopsTheRunNamingFileAndLine) {
    quill::test::TempDir dir;
    const std::string path = (dir / "settings.json").string();
    // The third line has four spaces, "port" in quotes up to column 10, a colon at 11 and a space
    // at 12. The comma that stands where a value belongs is therefore at 3:13.
    std::ofstream(path) << "{\n  \"clock\": {\n    \"port\": ,\n";
    const Outcome run = RunArena({"--headless", "--frames", "1", "--settings", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr(path + ":3:13: not valid JSON"));

    const Outcome missing = RunArena({"--headless", "--settings", (dir / "none.json").string()});
    EXPECT_EQ(missing.exitCode, 1);
}

TEST(ArenaBinary, ClockToolAsksALocalTimeServer) {
    // SNTP counts seconds from 1900. Taking away the 2208988800 seconds up to 1970 leaves
    // 1704067200, which is 2024-01-01T00:00:00 UTC.
    Quillmere::test::SntpTestServer server({Quillmere::test::SntpReply::Answer(3'913'056'000u)});
    const Outcome ok = RunArena({"clock", "--server", "127.0.0.1", "--port",
                                 std::to_string(server.port()), "--attempts", "1"});
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_THAT(ok.output, HasSubstr(R"("status":"Success","confidenceHigh":true,"utc":"2024-01-01T00:00:00)"));

    Quillmere::test::SntpTestServer silent({Quillmere::test::SntpReply::Silence()});
    const Outcome failed = RunArena({"clock", "--server", "127.0.0.1", "--port",
                                     std::to_string(silent.port()), "--attempts", "1"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_THAT(failed.output, HasSubstr(R"("status":"Failed","confidenceHigh":false)"));
    // A port of 0 is a usage error and gives 2, unlike the unanswered request above, which gives
    // 1.
    EXPECT_EQ(RunArena({"clock", "--port", "0"}).exitCode, 2);
}

}  // namespace
