// The save key at start-up: made on a first run, required once saves exist, and checked in the
// settings file like every other key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ArenaProcess.h"
#include "src/persistence/AESEncryption.h"

namespace {

using namespace arena::test;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

constexpr fs::perms kPrivateFile = fs::perms::owner_read | fs::perms::owner_write;

// Keeps only the nine permission bits, so that set-id and sticky bits do not disturb the
// comparison with kPrivateFile.
fs::perms Permissions(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

// Two frames are enough for the program to boot and leave a save that can be exported, which the
// first test below relies on.
std::vector<std::string> ShortRun(const std::string& settings, const std::string& data) {
    return {"--headless", "--frames", "2", "--settings", settings, "--data-dir", data};
}

TEST(ArenaStartUp, AFirstRunMakesTheSaveKeyKeepsItPrivateAndBoots) {
    quill::test::TempDir dir;
    // Written without any key material, which is the condition for the program to make its own.
    const std::string settings = quill::test::WriteFile(dir, "settings.json", kOfflineClock);
    const std::string data = (dir / "data").string();

    const Outcome first = RunArena(ShortRun(settings, data));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr("arena: made new key material for the save data and wrote "
                                        "it to " +
                                        settings + "; keep a copy of that file"));
    EXPECT_EQ(Summary(first.output)["coreState"], "Initialized");
    const nlohmann::json made = ReadJson(settings);
    EXPECT_EQ(made["clock"]["maxRetry"], 0) << "the file's other keys stay";
    Quillmere::AESEncryption aes;
    // Having the two entries is not enough: they have to fit together and yield a key.
    EXPECT_TRUE(aes.LoadData(made["storage"]["key1"].get<std::string>(),
                             made["storage"]["key2"].get<std::string>()));
    // The test created this file with ordinary permissions, so the program has to narrow them when
    // it writes the key into it.
    EXPECT_EQ(Permissions(settings), kPrivateFile);

    // The next run uses that key, says nothing about keys, and the save made with it reads back.
    const Outcome second = RunArena(ShortRun(settings, data));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_THAT(second.output, Not(HasSubstr("key material")));
    // Parsed values are compared, so a difference in spacing alone would not count, but a replaced
    // key would.
    EXPECT_EQ(ReadJson(settings), made);
    EXPECT_EQ(RunArena({"save", "export", "--settings", settings, "--data-dir", data}).exitCode, 0);

    // The settings file at its default place, found through XDG_CONFIG_HOME.
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    const fs::path atDefault = dir / "config" / "quillmere-arena" / "settings.json";
    fs::create_directories(atDefault.parent_path());
    std::ofstream(atDefault) << kOfflineClock;
    // No --settings is given, so the program has to find the file by itself. The data folder is a
    // new one because this settings file has no key yet, and a folder that already holds saves
    // would stop the start.
    const Outcome byDefault =
        RunArena({"--headless", "--frames", "2", "--data-dir", (dir / "other").string()});
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.output;
    EXPECT_THAT(byDefault.output, HasSubstr("wrote it to " + atDefault.string()));
    EXPECT_TRUE(ReadJson(atDefault)["storage"].contains("key1"));
    EXPECT_EQ(Permissions(atDefault), kPrivateFile);
}

TEST(ArenaStartUp, SavesWhoseKeyIsMissingOrUnusableStopTheStartAndSayWhatToDo) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const std::string data = (dir / "data").string();
    // Puts encrypted saves into the folder; without them a missing key would simply be made anew.
    ASSERT_EQ(RunArena(ShortRun(settings, data)).exitCode, 0);
    // This copy plays the part of the user's backup: it is altered for the wrong mask and written
    // back whole at the end.
    const std::string keyed = ReadText(settings);

    // The settings file lost its key: making a new one would leave the saves unreadable for good.
    std::ofstream(settings) << kOfflineClock;
    const Outcome missing = RunArena(ShortRun(settings, data));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.output, HasSubstr("Exception: std::runtime_error: Game Specific encryption "
                                          "key required"));
    EXPECT_THAT(missing.output,
                HasSubstr("arena: the saves in '" + data + "' are encrypted, and " + settings +
                          " holds no key material for them (storage.key1). Restore that file "
                          "from your backup, or run 'arena keygen' to start over"));
    EXPECT_THAT(missing.output, Not(HasSubstr("\n  at "))) << "no stack trace";
    // Compared as text, so even a rewrite with the same values but another layout would be
    // noticed.
    EXPECT_EQ(ReadText(settings), kOfflineClock) << "no new key over the saves";

    // A mask that does not belong to the key.
    nlohmann::json wrongMask = nlohmann::json::parse(keyed);
    // Only the mask changes. The new text is itself an acceptable key2, being printable and short,
    // so the settings check passes and the failure comes when the two entries are combined.
    wrongMask["storage"]["key2"] = "NotTheMask";
    std::ofstream(settings) << wrongMask.dump();
    const Outcome unusable = RunArena(ShortRun(settings, data));
    EXPECT_EQ(unusable.exitCode, 1);
    EXPECT_THAT(
        unusable.output,
        HasSubstr("arena: the key material in " + settings +
                  " (storage.key1 with storage.key2) does not make a key, so the saves in '" +
                  data + "' cannot be read; restore that file from your backup\n"));
    EXPECT_THAT(unusable.output, Not(HasSubstr("\n  at ")));

    // Without saves there is nothing to keep, so a new key is a way out too; no folder is made.
    const fs::path fresh = dir / "fresh";
    // The settings still hold the wrong mask, but this folder has no saves. The start is refused
    // all the same, and the advice now offers a new key because nothing would be lost by it.
    const Outcome noSaves = RunArena(ShortRun(settings, fresh.string()));
    EXPECT_EQ(noSaves.exitCode, 1);
    EXPECT_THAT(noSaves.output, HasSubstr("or make new key material with 'arena keygen --force'"));
    EXPECT_FALSE(fs::exists(fresh));

    // Restored from the backup, the saves open again.
    std::ofstream(settings) << keyed;
    // Success here also shows that the refused starts left the saves as they were.
    EXPECT_EQ(RunArena(ShortRun(settings, data)).exitCode, 0);
}

TEST(ArenaStartUp, KeyMaterialThatCannotBeRightIsASettingsErrorNamingFileAndKey) {
    quill::test::TempDir dir;
    // secret is a piece of the configured value that must not turn up in the output; it is left
    // empty where there is nothing to hide.
    struct Case {
        const char* name;
        std::string storage;
        std::string message;
        std::string secret;
    };
    // The placeholder has angle brackets and spaces, which are not base64. The second key is valid
    // base64, but 16 characters with two padding signs give just 10 bytes, well short of 49. The
    // third case leaves key1 out, so the empty mask is what gets reported.
    const Case cases[] = {
        {"placeholders copied from a document",
         R"({"key1": "<the app key, base64>", "key2": "<the mask text>"})",
         "'storage.key1' must be base64 text of at least 49 bytes", "the app key"},
        {"a key too short for a key and its IV", R"({"key1": "c2VjcmV0LWtleQ=="})",
         "'storage.key1' must be base64 text of at least 49 bytes", "c2VjcmV0"},
        {"an empty mask", R"({"key2": ""})",
         "'storage.key2' must be non-empty printable ASCII text of at most 256 characters", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string settings = quill::test::WriteFile(
            dir, "settings.json", R"({"clock": {"maxRetry": 0}, "storage": )" + c.storage + "}");
        const Outcome run = RunArena(ShortRun(settings, (dir / "data").string()));
        EXPECT_EQ(run.exitCode, 1);
        // The newline right after the message makes sure that nothing, such as the rejected value,
        // is appended to it.
        EXPECT_THAT(run.output, HasSubstr("arena: " + settings + ": " + c.message + "\n"));
        EXPECT_THAT(run.output, Not(HasSubstr("FormatException")));
        EXPECT_THAT(run.output, Not(HasSubstr("\n  at ")));
        // An empty string is a substring of any text, so without this condition the check would
        // fail for the empty mask.
        if (!c.secret.empty()) {
            EXPECT_THAT(run.output, Not(HasSubstr(c.secret)));
        }
        // The settings are refused before the data folder is made. The cases share one temporary
        // folder, so a folder left by one of them would also spoil this check for the next.
        EXPECT_FALSE(fs::exists(dir / "data"));
    }
}

TEST(ArenaStartUp, ASettingsFileWithTheKeyThatOthersCanReadIsWarnedAbout) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    const std::string data = (dir / "data").string();
    const std::string warning = "arena: warning: " + settings +
                                " holds the save key and other users can read it; 'chmod 600 " +
                                settings + "' makes it private\n";
    // add keeps the bits already set, so a 0600 file becomes 0644: the owner's access stays and
    // the others gain read access.
    fs::permissions(settings, fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::add);
    const Outcome readable = RunArena(ShortRun(settings, data));
    // The loose permissions lead to a warning and not to a refusal, so the run still ends with 0.
    EXPECT_EQ(readable.exitCode, 0) << readable.output;
    EXPECT_THAT(readable.output, HasSubstr(warning));

    // Without an option the whole mode is replaced, which takes the added read bits away again, as
    // the chmod in the warning would.
    fs::permissions(settings, kPrivateFile);
    const Outcome kept = RunArena(ShortRun(settings, data));
    EXPECT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_THAT(kept.output, Not(HasSubstr("warning")));
}

}  // namespace
