/*
 * Exercises the arena program from outside: a test prepares a temporary folder and a settings
 * file, runs the program with chosen arguments, and judges it by its exit code, its printed text
 * and the files it leaves. The first test instead calls the option parser directly. Where a test
 * makes several runs on one data folder, their order matters, because later runs read what earlier
 * ones saved. Exit code 0 stands for success, 1 for a run or command that failed, and 2 for wrong
 * usage. Stored data is checked by opening the preferences database between runs.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <array>
#include <memory>
#include <sstream>

#include "ArenaProcess.h"
#include "app/Options.h"
#include "engine/prefs/PrefsStore.h"
#include "src/persistence/AESEncryption.h"
#include "tests/support/SntpTestServer.h"
#include "tests/support/TestSupport.h"

using ::testing::HasSubstr;

namespace {

using namespace arena::test;

// An empty error text means success, so it is asserted before the options are relied on. The
// messages further down are compared whole, which makes their wording part of what is tested: a
// reworded message has to be changed here too.
TEST(ArenaOptions, ParsesEveryOptionAndWordsUsageErrors) {
    auto ok = arena::ParseOptions({"--headless", "--frames", "10", "--data-dir", "/tmp/x",
                                   "--seed", "42", "--settings", "/tmp/s.json"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.frames, 10);
    EXPECT_EQ(ok.options.dataDir, "/tmp/x");
    EXPECT_EQ(ok.options.seed, 42u);
    EXPECT_EQ(ok.options.settingsFile, "/tmp/s.json");
    // Parsed on its own because --seconds and --frames exclude each other, as a row of the table
    // below checks.
    EXPECT_EQ(arena::ParseOptions({"--seconds", "2.5"}).options.seconds, 2.5);
    const auto windowed = arena::ParseOptions({"--window", "1280x720", "--fullscreen"});
    ASSERT_EQ(windowed.error, "");
    EXPECT_EQ(windowed.options.windowSize, std::make_pair(1280, 720));
    EXPECT_TRUE(windowed.options.fullscreen);
    // The built-in player plays headless unless told not to, and in a window only when asked.
    EXPECT_TRUE(ok.options.BotPlays());
    EXPECT_FALSE(arena::ParseOptions({"--headless", "--no-bot"}).options.BotPlays());
    EXPECT_FALSE(windowed.options.BotPlays());
    const auto watched =
        arena::ParseOptions({"--bot", "--bot-skill", "2", "--runs", "3", "--stats"});
    ASSERT_EQ(watched.error, "");
    EXPECT_TRUE(watched.options.BotPlays());
    EXPECT_EQ(watched.options.botSkill, 2);
    EXPECT_EQ(watched.options.runs, 3);
    EXPECT_TRUE(watched.options.stats);

    // Each row pairs arguments with the exact message. Several rows sit on an edge: 0 where 1 is
    // the least, 3 where 2 is the most. NaN compares false with every number, so a test for "not
    // greater than 0" catches it where "0 or less" would not. A seed of -3 must not wrap round to
    // 4294967293. "720x1280x2" begins like a valid size, so the text has to be read to its end.
    // "-1" after an option counts as its value, not as another option.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--bot-skill", "3"}, "--bot-skill needs 0, 1 or 2, not '3'"},
        {{"--bot-skill", "-1"}, "--bot-skill needs 0, 1 or 2, not '-1'"},
        {{"--runs", "0"}, "--runs needs a whole number of at least 1, not '0'"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not '0'"},
        {{"--frames", "ten"}, "--frames needs a whole number of at least 1, not 'ten'"},
        {{"--seconds", "-1"}, "--seconds needs a number greater than 0, not '-1'"},
        {{"--seconds", "nan"}, "--seconds needs a number greater than 0, not 'nan'"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295, not '-3'"},
        {{"--frames", "5", "--seconds", "1"}, "give --frames or --seconds, not both"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--verbose"}, "--verbose goes with --version"},
        {{"--headless", "--verbose"}, "--verbose goes with --version"},
        {{"--screenshot"}, "option --screenshot needs a value"},
        {{"--consent", "maybe"}, "--consent needs accept or deny, not 'maybe'"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window; leave out --headless"},
        {{"--screenshot", "a.png", "--seconds", "2"}, "--screenshot counts --frames, not --seconds"},
        {{"--scene", "Nowhere"}, "unknown scene 'Nowhere'; the scenes are Splash, MainGame"},
        {{"--window", "big"}, "--window needs a size like 720x1280 (each side 1 to 16384), not 'big'"},
        {{"--window", "0x720"}, "--window needs a size like 720x1280 (each side 1 to 16384), not '0x720'"},
        {{"--window", "720x1280x2"},
         "--window needs a size like 720x1280 (each side 1 to 16384), not '720x1280x2'"},
        {{"--headless", "--fullscreen"}, "--headless has no window; leave out --window and --fullscreen"},
    };
    // The first argument is printed on failure to help find the row. Several rows share it, so the
    // expected message is what tells them apart.
    for (const auto& [args, message] : bad) {
        EXPECT_EQ(arena::ParseOptions(args).error, message) << args[0];
    }
}

// Three runs reach different points of the start-up: still in the splash, past it into the game,
// and straight into the game. They share one data folder, so the later two start with the data the
// first one left.
TEST(ArenaBinary, HeadlessRunsPlayTheSplashThenTheGameAndEndWithASummary) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    // At 60 frames a second, ten frames are a sixth of a second, well inside the splash. The run
    // therefore has to end with the scene still Splash and no game started.
    const Outcome splash = RunArena({"--headless", "--frames", "10", "--data-dir", dir.str(),
                                     "--seed", "7", "--settings", settings});
    ASSERT_EQ(splash.exitCode, 0) << splash.output;
    EXPECT_THAT(splash.output, HasSubstr("seed 7"));
    EXPECT_THAT(splash.output, HasSubstr("core:         Initialized, 3 services, log tag [ARENA]"));
    nlohmann::json summary = Summary(splash.output);
    EXPECT_EQ(summary["scene"], "Splash");
    EXPECT_EQ(summary["coreState"], "Initialized");
    EXPECT_EQ(summary["runStarted"], false);
    EXPECT_EQ(summary["frames"], 10);
    EXPECT_EQ(summary["seed"], 7);

    // The splash waits three seconds; the run then plays the rest of the time (nobody playing, so
    // that no screen holds the game time back).
    const Outcome game = RunArena({"--headless", "--no-bot", "--seconds", "5", "--data-dir",
                                   dir.str(), "--settings", settings});
    ASSERT_EQ(game.exitCode, 0) << game.output;
    summary = Summary(game.output);
    EXPECT_EQ(summary["scene"], "MainGame");
    EXPECT_EQ(summary["runStarted"], true);
    // Five seconds at the fixed 60 frames a second make exactly 300 frames, however fast the
    // machine is.
    EXPECT_EQ(summary["frames"], 300);
    // Five seconds less the three of the splash leave two of game time. The tolerance of 0.1
    // allows six frames for the change of scene.
    EXPECT_NEAR(summary["gameTime"].get<double>(), 2.0, 0.1);

    // Named directly, the game scene needs no wait for the splash, so three frames are enough for
    // the run to have started.
    const Outcome direct = RunArena({"--headless", "--frames", "3", "--scene", "MainGame",
                                     "--data-dir", dir.str(), "--settings", settings});
    ASSERT_EQ(direct.exitCode, 0) << direct.output;
    EXPECT_EQ(Summary(direct.output)["runStarted"], true);
}

TEST(ArenaBinary, ConsentIsAskedInGdprZonesAndTheBotAnswersThroughTheScreen) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    // Four seconds get past the three-second splash, so the game has had time to load before the
    // summary is written. The exit code is checked here, which spares each caller doing it.
    const auto run = [&](const std::string& data, std::vector<std::string> extra) {
        // Without the built-in player, which would answer the screen itself.
        std::vector<std::string> args = {"--headless", "--no-bot", "--seconds", "4",
                                         "--data-dir", data,         "--settings", settings};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome outcome = RunArena(args);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        return Summary(outcome.output);
    };
    {
        // The time zone decides whether the screen is shown. It is set in the environment before
        // the runs, since the program reads it from there.
        ScopedEnv berlin("TZ", "Europe/Berlin");
        const std::string data = (dir / "eu").string();
        // The four runs of this block use one data folder and build on each other: no answer, a
        // refusal, an acceptance, and then a run that has to remember it.
        nlohmann::json s = run(data, {});
        EXPECT_EQ(s["consent"], "Undefined") << "the screen waits for the player";
        EXPECT_EQ(s["tracking"], false);
        EXPECT_EQ(s["runStarted"], true) << "the game loads beneath the screen";
        // A refusal leaves the state Undefined instead of being recorded as an answer of its own,
        // and tracking stays off.
        s = run(data, {"--consent", "deny"});
        EXPECT_EQ(s["consent"], "Undefined");
        EXPECT_EQ(s["tracking"], false);
        s = run(data, {"--consent", "accept"});
        EXPECT_EQ(s["consent"], "Accepted");
        EXPECT_EQ(s["tracking"], true);
        // No --consent is given this time, so Accepted can only come from what the run before it
        // stored.
        s = run(data, {});
        EXPECT_EQ(s["consent"], "Accepted") << "the answer is kept with the save data";
        EXPECT_EQ(s["tracking"], true);
    }
    {
        ScopedEnv tokyo("TZ", "Asia/Tokyo");
        // A separate folder is needed: in the first one the acceptance is already stored, and the
        // check would pass whatever the zone.
        const nlohmann::json s = run((dir / "jp").string(), {});
        EXPECT_EQ(s["consent"], "Accepted") << "outside the GDPR zones consent needs no screen";
        EXPECT_EQ(s["tracking"], true);
    }
}

// Two kinds of failure with different exit codes: arguments that make no sense give 2 before
// anything is created, while well-formed arguments whose folder cannot be used give 1.
TEST(ArenaBinary, AnUnknownSceneIsAUsageErrorAndAnUnwritableDataFolderStopsTheRun) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    // A usage error: nothing starts, so the data folder named is not made.
    const Outcome unknown = RunArena({"--headless", "--scene", "Moon", "--data-dir",
                                      (dir / "data").string(), "--settings", settings});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_THAT(unknown.output, HasSubstr("unknown scene 'Moon'; the scenes are Splash, MainGame\n"
                                          "Try 'arena --help'."));
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));

    // A file where the folder should be: nothing can be created under it.
    const std::string blocked = quill::test::WriteFile(dir, "blocked", "x");
    // A file in the path stops the creation of the folder even for a test run as root, which
    // permission bits would not.
    const Outcome unwritable = RunArena({"--headless", "--frames", "1", "--data-dir",
                                         blocked + "/data", "--settings", settings});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_THAT(unwritable.output, HasSubstr("cannot use the data folder '" + blocked + "/data'"));
    // Here the file itself is named as the data folder. The message has to give that as the
    // reason, where the case above only names the path.
    const Outcome aFile =
        RunArena({"--headless", "--frames", "1", "--data-dir", blocked, "--settings", settings});
    EXPECT_EQ(aFile.exitCode, 1);
    EXPECT_THAT(aFile.output, HasSubstr("arena: cannot use the data folder '" + blocked +
                                        "': it is a file, not a folder\n"));
}

// Width and height from a PNG file's header (its IHDR chunk comes first), zero when it is not one.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& path) {
    // A PNG starts with 8 bytes of signature, then the first chunk's 4-byte length and 4-byte
    // type, which puts the width at byte 16 and the height at byte 20. The 24 bytes read end just
    // after the height.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    // A file that does not exist or is shorter than the header fails this read and gives the zero
    // size.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, header)) return {0, 0};
    // PNG numbers have their highest byte first. A width of 720 is stored as 0, 0, 2, 208 and read
    // as 2 * 256 + 208. Each byte is widened to 32 unsigned bits before the shift, since a
    // promoted int could overflow when shifted by 24.
    const auto be32 = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
    };
    return {be32(16), be32(20)};
}

// Checks the picture by coarse properties, counts of light or warm pixels in chosen areas, and not
// against a stored image. Small differences between graphics drivers therefore do not fail it.
TEST(ArenaBinary, ScreenshotRendersInAWindowAndWritesThePortraitFrame) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const std::string shot = (dir / "shot.png").string();
    // Straight to the game scene; by frame 90 the splash has faded from over the arena. Outside
    // the GDPR zones no consent screen covers it (and no input is needed, which another test's
    // window could take the focus from).
    ScopedEnv tokyo("TZ", "Asia/Tokyo");
    const Outcome run = RunArena({"--screenshot", shot, "--frames", "90", "--scene", "MainGame",
                                  "--data-dir", dir.str(), "--settings", settings});
    // The skip needs both a failing exit code and this message. A run that fails for another
    // reason still fails the test at the next assertion.
    if (run.exitCode != 0 && run.output.find("no window could be opened") != std::string::npos)
        GTEST_SKIP() << "no window or GL context on this machine: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("window run"));
    EXPECT_THAT(run.output, HasSubstr("frames:       90 ("));
    EXPECT_THAT(run.output, HasSubstr("screenshot:   " + shot));
    // No --window is given and the data folder is new, so this is the default size. The assertion
    // also guards the pixel reads below, which rely on the picture being large enough.
    ASSERT_EQ(PngSize(shot), std::make_pair(720u, 1280u));

    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, so a pixel is three bytes
    // apart from the next; n receives the file's own channel count and is not used. The buffer
    // belongs to stb_image and has to go back through its own free function.
    std::unique_ptr<unsigned char, void (*)(void*)> image(stbi_load(shot.c_str(), &w, &h, &n, 3),
                                                           stbi_image_free);
    ASSERT_NE(image, nullptr);
    const auto pixel = [&](int x, int yFromTop) {
        // Rows follow each other without padding, so in a picture 720 wide the pixel at x 1, y 2
        // starts at byte (2 * 720 + 1) * 3 = 4323. The cast makes the product a size_t and keeps
        // large pictures from overflowing an int.
        const unsigned char* p = image.get() + (static_cast<std::size_t>(yFromTop) * w + x) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The channels can add up to 765, so more than 600 means an average above 200: near white,
    // whatever the tint.
    const auto bright = [](std::array<int, 3> c) { return c[0] + c[1] + c[2] > 600; };
    // The counters' digits are light glyphs in the top corners, over the dark background.
    int lightLeft = 0, lightRight = 0;
    // Rows 90 to 219 hold both counters. With a width of 720 the left area covers columns 0 to 239
    // and the right one 480 to 719, leaving out the middle third. Each bool adds 0 or 1, so the
    // sums count light pixels, and 200 of the 31,200 in an area are enough.
    for (int y = 90; y < 220; ++y) {
        for (int x = 0; x < w / 3; ++x) lightLeft += bright(pixel(x, y));
        for (int x = 2 * w / 3; x < w; ++x) lightRight += bright(pixel(x, y));
    }
    EXPECT_GT(lightLeft, 200) << "the wave counter";
    EXPECT_GT(lightRight, 200) << "the gold counter";
    // The floor fills the middle of the screen in a warm, light colour (the warrior standing in
    // the middle of it covers only a little).
    int floorPixels = 0;
    // Samples the single row at half height, 640 of 1280. A pixel counts as floor when red is
    // above 150 and exceeds blue by more than 20, which leaves out dark pixels and neutral greys.
    // More than 240 of the 720 have to qualify.
    for (int x = 0; x < w; ++x) {
        const auto c = pixel(x, h / 2);
        floorPixels += c[0] > 150 && c[0] > c[2] + 20;
    }
    EXPECT_GT(floorPixels, w / 3);

    // The folders on the way to the picture do not exist and are not made for it. The frames can
    // be played, but a picture that was asked for and not written has to show in the exit code.
    const Outcome unwritable = RunArena({"--screenshot", (dir / "no/such/dir/shot.png").string(),
                                         "--frames", "2", "--data-dir", dir.str(), "--settings",
                                         settings});
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
    EXPECT_THAT(unwritable.output, HasSubstr("was not written"));
}

// A window run leaves its size in the data folder; the next run without a size opens at it, and
// --window overrides it.
TEST(ArenaBinary, TheWindowOpensAtTheSizeItWasLastLeftAt) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    // 640 by 960 differs from the default of 720 by 1280, so a next run that ignored the stored
    // size would be noticed.
    const Outcome played = RunArena({"--window", "640x960", "--frames", "3", "--data-dir",
                                     dir.str(), "--settings", settings});
    if (played.exitCode != 0 && played.output.find("no window could be opened") != std::string::npos)
        GTEST_SKIP() << "no window or GL context on this machine: " << played.output;
    ASSERT_EQ(played.exitCode, 0) << played.output;
    ASSERT_TRUE(std::filesystem::exists(dir / "window.json"));

    const std::string shot = (dir / "shot.png").string();
    // The size of the screenshot stands for the size of the window, which the test has no other
    // way to see.
    const Outcome again = RunArena({"--screenshot", shot, "--frames", "2", "--data-dir", dir.str(),
                                    "--settings", settings});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(PngSize(shot), std::make_pair(640u, 960u));
    // The picture is written over the earlier one. As the two sizes differ in both directions, a
    // file left from the run before could not pass for the new one.
    const Outcome wide = RunArena({"--screenshot", shot, "--frames", "2", "--window", "720x400",
                                   "--data-dir", dir.str(), "--settings", settings});
    ASSERT_EQ(wide.exitCode, 0) << wide.output;
    EXPECT_EQ(PngSize(shot), std::make_pair(720u, 400u));
}

// Starts the program by hand, since sending a signal needs the process id while the program is
// still running, and RunArena gives back only the finished outcome.
TEST(ArenaBinary, InterruptEndsTheRunThroughTheNormalQuit) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const std::string out = (dir / "out.txt").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Both output streams go to one file, which the parent reads once the child has ended. No
        // pipe is involved, so the child cannot block on a full one.
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        const std::string dataDir = dir.str();
        // The binary's path appears twice: as the file to run and as the program's own first
        // argument. The run time is far longer than the test, so that the signal is what ends it.
        // The closing null needs its cast because a variadic call would not convert a plain null
        // constant to a pointer.
        execl(ARENA_BINARY, ARENA_BINARY, "--headless", "--seconds", "100000", "--data-dir",
              dataDir.c_str(), "--settings", settings.c_str(), static_cast<char*>(nullptr));
        // Reached only when the program could not be started. _exit leaves out the exit handlers
        // and buffered output that the child copied from the test process, and 127, the shell's
        // code for a command it cannot run, fails the check on the exit status below.
        _exit(127);
    }
    // Let it boot and run for a moment, then ask it to stop the way a terminal's Ctrl+C does.
    for (int i = 0; i < 200; ++i) {
        // Waits for the preferences database to appear, looking every 10 milliseconds for at most
        // about two seconds. If it never appears the signal is sent all the same, and the checks
        // below decide.
        std::ifstream text(dir / "prefs.sqlite3");
        if (text) break;
        usleep(10000);
    }
    // The database can exist before start-up has finished, so the run gets another fifth of a
    // second.
    usleep(200000);
    kill(child, SIGINT);
    int status = 0;
    // Waiting comes before the output file is read: by then the child has written all it will, and
    // no zombie process is left behind.
    waitpid(child, &status, 0);
    // Without a handler, SIGINT would end the process by its default action and this would be
    // false. It has to be asserted first, because the exit status has a meaning only after a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(out);
    // The extra parentheses round the first iterator keep the line from being parsed as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr("core:         Initialized"));
}

// The help text is only searched for one option, so it can grow freely. The version line is
// matched whole, and a log line printed before or after it would fail the test.
TEST(ArenaBinary, HelpVersionAndUsageErrorsHaveTheirExitCodes) {
    const Outcome help = RunArena({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--data-dir DIR"));
    const Outcome version = RunArena({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.output, ::testing::MatchesRegex("arena [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    const Outcome bad = RunArena({"--frames", "-2"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_THAT(bad.output, HasSubstr("Try 'arena --help'"));
}

TEST(ArenaBinary, VerboseVersionAddsTheBuildsDetailsUnderTheVersionLine) {
    using ::testing::MatchesRegex;
    // The plain output serves as the yardstick: its length cuts the verbose output into the part
    // that must be equal and the lines of detail after it.
    const Outcome plain = RunArena({"--version"});
    const Outcome verbose = RunArena({"--version", "--verbose"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    // The first line stays what plain --version prints, for scripts that read it.
    EXPECT_EQ(verbose.output.substr(0, plain.output.size()), plain.output);
    std::istringstream lines(verbose.output.substr(plain.output.size()));
    std::vector<std::string> details;
    for (std::string line; std::getline(lines, line);)
        details.push_back(line);
    // ElementsAre wants exactly these eight lines in this order, so a new detail has to be added
    // here as well. The commit is a macro joined to the literal when the test is built, so the
    // test and the program must be built with the same value. Patterns ending in ".*" accept a
    // longer version text.
    EXPECT_THAT(details, ::testing::ElementsAre(
                             "commit:     " ARENA_COMMIT, MatchesRegex("build type: [A-Za-z]+"),
                             MatchesRegex("compiler:   (GCC|Clang) [0-9].*"),
                             MatchesRegex("SDL:        2\\.[0-9]+\\.[0-9]+.*"),
                             // No window is opened just to ask the driver.
                             "OpenGL ES:  3.0 API, no context",
                             MatchesRegex("Bullet:     [0-9]+\\.[0-9]+.*"),
                             MatchesRegex("Detour:     navmesh data [0-9]+"),
                             MatchesRegex("SQLite:     3\\.[0-9]+\\.[0-9]+.*")));
}

TEST(ArenaBinary, BrokenSettingsFileStopsTheRunNamingFileAndLine) {
    quill::test::TempDir dir;
    const std::string path = (dir / "settings.json").string();
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program reads it. The third line has four spaces, "port" in quotes, a colon and a space,
    // which puts the comma standing in place of a value at column 13, the position expected in the
    // message.
    std::ofstream(path) << "{\n  \"clock\": {\n    \"port\": ,\n";
    const Outcome run = RunArena({"--headless", "--frames", "1", "--settings", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr(path + ":3:13: not valid JSON"));

    // A settings file named on the command line has to exist: the run stops instead of going on
    // with defaults. The exit code is 1, since the arguments themselves are well formed.
    const Outcome missing = RunArena({"--headless", "--settings", (dir / "none.json").string()});
    EXPECT_EQ(missing.exitCode, 1);
}

TEST(ArenaBinary, ClockToolAsksALocalTimeServer) {
    // The server counts in NTP seconds, which start in 1900, and Unix time starts 2,208,988,800
    // seconds later. The number minus that is 1,704,067,200, the first second of 2024 in UTC. The
    // text expected below stops after the seconds, so a fraction may follow.
    Quillmere::test::SntpTestServer server({Quillmere::test::SntpReply::Answer(3'913'056'000u)});
    const Outcome ok = RunArena({"clock", "--server", "127.0.0.1", "--port",
                                 std::to_string(server.port()), "--attempts", "1"});
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_THAT(ok.output, HasSubstr(R"("status":"Success","confidenceHigh":true,"utc":"2024-01-01T00:00:00)"));

    // A server that never answers, together with a single attempt, makes the tool give up after
    // one wait. The failure is still reported as JSON, so a script can read either result in the
    // same way.
    Quillmere::test::SntpTestServer silent({Quillmere::test::SntpReply::Silence()});
    const Outcome failed = RunArena({"clock", "--server", "127.0.0.1", "--port",
                                     std::to_string(silent.port()), "--attempts", "1"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_THAT(failed.output, HasSubstr(R"("status":"Failed","confidenceHigh":false)"));
    EXPECT_EQ(RunArena({"clock", "--port", "0"}).exitCode, 2);
}

// The steps run in order on one settings file: a refusal, a request that is content with the
// existing keys, and last a forced replacement. The unchanged key has to be checked before
// --force, which overwrites it.
TEST(ArenaBinary, KeygenWritesPrivateKeyMaterialAndNeverReplacesItUnasked) {
    quill::test::TempDir dir;
    const std::string path = OfflineSettings(dir);
    // The mask keeps the nine permission bits and drops special ones such as the sticky bit.
    // Equality then demands reading and writing for the owner and nothing for the group or others.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const nlohmann::json first = ReadJson(path);
    EXPECT_EQ(first["clock"]["maxRetry"], 0) << "the rest of the file is kept";
    const std::string key1 = first["storage"]["key1"];
    const std::string key2 = first["storage"]["key2"];
    Quillmere::AESEncryption aes;
    // The keys are loaded through the same class that encrypts saves, which shows that their text
    // form is one it accepts. The 16 bytes make an AES key of 128 bits.
    EXPECT_TRUE(aes.LoadData(key1, key2));
    EXPECT_EQ(aes.encryption->key.size(), 16u);

    const Outcome refused = RunArena({"keygen", "--settings", path});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.output, HasSubstr("key material exists"));
    // The refusal must not repeat the key, as output of this kind tends to end up in logs.
    EXPECT_THAT(refused.output, ::testing::Not(HasSubstr(key1)));
    // With --if-missing, existing keys count as success and stay as they are, so a set-up script
    // can call it each time.
    EXPECT_EQ(RunArena({"keygen", "--settings", path, "--if-missing"}).exitCode, 0);
    EXPECT_EQ(ReadJson(path)["storage"]["key1"], key1);
    EXPECT_EQ(RunArena({"keygen", "--settings", path, "--force"}).exitCode, 0);
    EXPECT_NE(ReadJson(path)["storage"]["key1"], key1);
}

// Goes both ways between the program and SlotTools, which works from the key and the initial
// vector alone: first an exported save is decoded with it, then a save encoded with it is
// imported, exported again and decoded.
TEST(ArenaBinary, ExportedSaveIsReadableWithStandardToolsAndToolMadeSavesImport) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const std::string data = (dir / "data").string();
    // Even a run of two frames leaves a save, which is all the export needs.
    ASSERT_EQ(RunArena({"--headless", "--frames", "2", "--settings", settings, "--data-dir", data}).exitCode, 0);

    const nlohmann::json json = ReadJson(settings);
    Quillmere::AESEncryption aes;
    ASSERT_TRUE(aes.LoadData(json["storage"]["key1"].get<std::string>(), json["storage"]["key2"].get<std::string>()));
    const SlotTools tools{dir, Hex(aes.encryption->key), Hex(aes.encryption->iv)};

    const std::string exportFile = (dir / "export.txt").string();
    const Outcome exported = RunArena({"save", "export", "--out", exportFile, "--settings", settings, "--data-dir", data});
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    std::ifstream in(exportFile);
    std::string slot;
    // The save is one line of text; the line break after it is not part of what gets decoded.
    std::getline(in, slot);
    // The decoded text is compared down to its tabs and line breaks. It opens with the three bytes
    // EF BB BF, the UTF-8 byte order mark, which a save made by hand below carries as well.
    const std::string xml = tools.Decode(slot);
    // The services' envelopes in registration order (consent, analytics), then the layout version.
    EXPECT_THAT(xml, ::testing::StartsWith("\xEF\xBB\xBF<SerializableDictionaryOfStringString>\n"
                                           "\t<item>\n\t\t<key>\n\t\t\t<string>UserConsent</string>"));
    EXPECT_LT(xml.find("<string>UserConsent</string>"), xml.find("<string>AnalyticsProperties</string>"));
    EXPECT_THAT(xml, ::testing::EndsWith(
                         "\t<item>\n\t\t<key>\n\t\t\t<string>CoreVersion</string>\n\t\t</key>\n"
                         "\t\t<value>\n\t\t\t<string>1</string>\n\t\t</value>\n\t</item>\n"
                         "</SerializableDictionaryOfStringString>"));

    // A save made outside the app with the same tools and key is taken in and read back.
    const std::string made = tools.Encode(
        "\xEF\xBB\xBF<SerializableDictionaryOfStringString>\n\t<item>\n\t\t<key>\n"
        "\t\t\t<string>CoreVersion</string>\n\t\t</key>\n\t\t<value>\n\t\t\t<string>1</string>\n"
        "\t\t</value>\n\t</item>\n\t<item>\n\t\t<key>\n\t\t\t<string>Gold &amp; Glory</string>\n"
        "\t\t</key>\n\t\t<value>\n\t\t\t<string>250</string>\n\t\t</value>\n\t</item>\n"
        "</SerializableDictionaryOfStringString>");
    // The added entry has an ampersand in its key, written as &amp; in the XML. Finding it in the
    // same form after the next export shows that it was neither lost nor escaped twice.
    const Outcome imported = RunArena({"save", "import", quill::test::WriteFile(dir, "made.txt", made + "\n"),
                                       "--settings", settings, "--data-dir", data});
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    const Outcome again = RunArena({"save", "export", "--settings", settings, "--data-dir", data});
    ASSERT_EQ(again.exitCode, 0);
    // Without --out the save is printed, so the first line is cut from the output and anything
    // printed after it is left out.
    EXPECT_THAT(tools.Decode(again.output.substr(0, again.output.find('\n'))),
                HasSubstr("<string>Gold &amp; Glory</string>"));

    // Unreadable input is refused and changes nothing.
    const Outcome garbage = RunArena({"save", "import", quill::test::WriteFile(dir, "bad.txt", "not a save"),
                                      "--settings", settings, "--data-dir", data});
    EXPECT_EQ(garbage.exitCode, 1);
    EXPECT_THAT(garbage.output, HasSubstr("nothing was changed"));
    // The refusal's message alone does not prove that the store was left untouched, so the save is
    // exported once more and has to hold the entry imported before.
    const Outcome after = RunArena({"save", "export", "--settings", settings, "--data-dir", data});
    EXPECT_THAT(tools.Decode(after.output.substr(0, after.output.find('\n'))), HasSubstr("Gold &amp; Glory"));
    EXPECT_EQ(RunArena({"save", "import", (dir / "missing.txt").string(), "--settings", settings}).exitCode, 1);
}

TEST(ArenaBinary, ExportOfADamagedSaveGivesTheOlderSlotAndChangesNothing) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const std::string data = (dir / "data").string();
    // Saves alternate between two slots, so it takes two runs to fill both and give the export an
    // older one to fall back on.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(RunArena({"--headless", "--frames", "2", "--settings", settings, "--data-dir", data}).exitCode, 0);
    }
    const std::string file = data + "/prefs.sqlite3";
    std::string current, older;
    int pointer = -1;
    {
        // The inner block closes the database before the program opens it, so that the two do not
        // hold it at the same time.
        engine::PrefsStore prefs(file);
        // The stored number names the slot written last: 0 stands for the key "_secured_" and 1
        // for "_secured__1". The older slot is the other of the two.
        pointer = prefs.GetInt("_secured__LastSlot", 0);
        current = pointer == 0 ? "_secured_" : "_secured__" + std::to_string(pointer);
        older = pointer == 0 ? "_secured__1" : "_secured_";
        ASSERT_FALSE(prefs.GetString(older).empty()) << "two runs leave two slots";
        // Only the text of the newest slot is spoilt. The number still points to it, so the export
        // meets the damage first.
        prefs.SetString(current, "damaged");
        ASSERT_TRUE(prefs.Save());
    }
    std::string olderText;
    {
        engine::PrefsStore prefs(file);
        // Read from a newly opened store, so this is what lies on disk and what the export has to
        // reproduce character for character.
        olderText = prefs.GetString(older);
    }

    const std::string exportFile = (dir / "export.txt").string();
    const Outcome exported = RunArena({"save", "export", "--out", exportFile, "--settings", settings, "--data-dir", data});
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    std::ifstream in(exportFile);
    std::string slot;
    std::getline(in, slot);
    EXPECT_EQ(slot, olderText);
    EXPECT_THAT(exported.output, HasSubstr("'" + current + "') cannot be read")) << "the damage is reported";

    // An export may only read. The damaged text, the older slot and the slot number have to be as
    // before, and no copy of the damaged text may have been put aside under an "_Unreadable" key,
    // which a normal run does with a save it cannot read.
    engine::PrefsStore after(file);
    EXPECT_EQ(after.GetString(current), "damaged");
    EXPECT_EQ(after.GetString(older), olderText);
    EXPECT_EQ(after.GetInt("_secured__LastSlot", 0), pointer);
    EXPECT_FALSE(after.HasKey(current + "_Unreadable"));
}

// Switches between two settings files on one data folder. Each switch meets a save the current
// settings cannot read, and each time the program has to say so, go on, and keep the old text
// under another key.
TEST(ArenaBinary, ARunWithSettingsThatCannotReadTheSaveSaysSoAndKeepsItAside) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const std::string data = (dir / "data").string();
    const auto run = [&](const std::string& file) {
        return RunArena({"--headless", "--frames", "2", "--settings", file, "--data-dir", data});
    };
    ASSERT_EQ(run(settings).exitCode, 0);
    std::string stored;
    {
        engine::PrefsStore prefs(data + "/prefs.sqlite3");
        // Takes the slot written last, by the same rule as above: number 0 for the plain key,
        // otherwise the one ending in 1. Its text is what later has to turn up among the kept
        // copies.
        stored = prefs.GetString(prefs.GetInt("_secured__LastSlot", 0) == 0 ? "_secured_" : "_secured__1");
        ASSERT_FALSE(stored.empty());
    }
    nlohmann::json changed = ReadJson(settings);
    // Only the compression setting changes and the keys stay the same, so the save can no longer
    // be read although it is undamaged.
    changed["storage"]["compressed"] = false;
    const std::string changedFile = quill::test::WriteFile(dir, "changed.json", changed.dump());

    // Looks under the names of both slots, so it does not depend on which one was current, and
    // compares the text, since a key with other content would prove nothing. The store is opened
    // anew on each call to see what the latest run wrote.
    const auto keptAside = [&] {
        engine::PrefsStore prefs(data + "/prefs.sqlite3");
        for (const char* key : {"_secured__Unreadable", "_secured__1_Unreadable"})
            if (prefs.GetString(key) == stored) return true;
        return false;
    };
    const Outcome mismatched = run(changedFile);
    // A save that cannot be read does not stop the program; it plays on and reports success, so
    // the message is the only sign of it.
    EXPECT_EQ(mismatched.exitCode, 0) << mismatched.output;
    EXPECT_THAT(mismatched.output, HasSubstr("arena: the saved game could not be read with these settings"));
    EXPECT_TRUE(keptAside()) << "the save the old settings wrote is kept aside";
    // The run saved with the new settings; going back to the old ones loses neither save.
    const Outcome back = run(settings);
    EXPECT_EQ(back.exitCode, 0);
    EXPECT_THAT(back.output, HasSubstr("arena: the saved game could not be read with these settings"));
    // The first copy has to outlast the second switch, which puts another save aside.
    EXPECT_TRUE(keptAside());
    engine::PrefsStore prefs(data + "/prefs.sqlite3");
    // The plain name is already taken by then, so the second unreadable save gets a number added
    // to its key instead of replacing the first.
    EXPECT_TRUE(prefs.HasKey("_secured__Unreadable_2"));
}

}  // namespace
