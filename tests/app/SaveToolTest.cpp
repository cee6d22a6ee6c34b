// The save tool tells the truth: a command that did not export or import says so and exits 1, and
// leaves the files as they were.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ArenaProcess.h"
#include "src/persistence/AESEncryption.h"

namespace {

using namespace arena::test;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the paths are sorted to make two listings comparable.
// Only paths are compared, not what the files contain.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ArenaTools, EveryCommandAnswersHelpAndDoesNothingElse) {
    quill::test::TempDir dir;
    const std::string out = (dir / "out.txt").string();
    // Help has to win wherever it stands: alone, after a complete command, after an option with
    // its value, and after an import file that does not exist.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--help"}, "Usage: arena [options]"},
        {{"clock", "--help"}, "Usage: arena clock"},
        {{"keygen", "--help"}, "Usage: arena keygen"},
        {{"save", "--help"}, "Usage: arena save export"},
        {{"save", "export", "--help"}, "Usage: arena save export"},
        {{"save", "export", "--out", out, "--help"}, "Usage: arena save export"},
        {{"save", "import", "--help"}, "Usage: arena save export"},
        {{"save", "import", "missing.txt", "--help"}, "Usage: arena save export"},
    };
    for (const auto& [args, usage] : cases) {
        SCOPED_TRACE(args.back() + " after " + args.front());
        const Outcome run = RunArena(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // StartsWith is stricter than a search: an error or log line printed ahead of the usage
        // text fails the case.
        EXPECT_THAT(run.output, StartsWith(usage));
    }
    // One case names this file with --out before asking for help, so its absence shows that no
    // export was begun.
    EXPECT_FALSE(fs::exists(out));
}

// A data folder with a save in it, the settings that read it and the tools that open its slots.
class SavedGame : public ::testing::Test {
protected:
    // The short run puts a save into the data folder before the key is read from the settings. The
    // ASSERT checks are fatal, and googletest skips the test body after a fatal failure here, so
    // no test works on a half-made fixture.
    void SetUp() override {
        settings = OfflineSettings(dir);
        data = (dir / "data").string();
        const Outcome run =
            RunArena({"--headless", "--frames", "2", "--settings", settings, "--data-dir", data});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json json = ReadJson(settings);
        Quillmere::AESEncryption aes;
        // LoadData turns the two settings texts into the actual key and IV. They are kept as hex
        // for SlotTools, which lets the tests open and make saves outside the arena binary.
        ASSERT_TRUE(aes.LoadData(json["storage"]["key1"].get<std::string>(),
                                 json["storage"]["key2"].get<std::string>()));
        keyHex = Hex(aes.encryption->key);
        ivHex = Hex(aes.encryption->iv);
    }

    SlotTools Tools() const { return SlotTools{dir, keyHex, ivHex}; }

    // Callers give the subcommand and whatever varies. The list is a copy, so putting "save" in
    // front and the settings at the end leaves the caller's arguments alone.
    Outcome Save(std::vector<std::string> args) const {
        args.insert(args.begin(), "save");
        args.insert(args.end(), {"--settings", settings});
        return RunArena(args);
    }

    // What the store holds, read through an export.
    std::string StoredXml() const {
        // The encoded save is the first line of the output, so the text is cut at the first
        // newline before it is decoded. The check is an EXPECT because the fatal ASSERT form
        // cannot be used in a function that returns a value.
        const Outcome exported = Save({"export", "--data-dir", data});
        EXPECT_EQ(exported.exitCode, 0) << exported.output;
        return Tools().Decode(exported.output.substr(0, exported.output.find('\n')));
    }

    quill::test::TempDir dir;
    std::string settings, data, keyHex, ivHex;
};

TEST_F(SavedGame, ExportFailsWhenThereIsNoSaveToGiveOrNowhereToPutIt) {
    const fs::path missing = dir / "mistyped";
    const std::string file = quill::test::WriteFile(dir, "a-file", "x");
    const fs::path empty = dir / "empty";
    fs::create_directory(empty);
    // Three different reasons for having no save: the folder is not there, the path is a file, and
    // the folder exists but is empty. Each has its own message.
    const std::pair<std::string, std::string> folders[] = {
        {missing.string(), "there is no data folder at '" + missing.string() + "'"},
        {file, "cannot use the data folder '" + file + "': it is a file, not a folder"},
        {empty.string(), "there is no save in '" + empty.string() + "'"},
    };
    for (const auto& [folder, message] : folders) {
        SCOPED_TRACE(folder);
        const Outcome run = Save({"export", "--data-dir", folder});
        EXPECT_EQ(run.exitCode, 1);
        // The whole output is compared, so a stray log line fails as well as a wrong message.
        EXPECT_EQ(run.output, "arena save: " + message + "; nothing was exported\n");
    }
    EXPECT_FALSE(fs::exists(missing)) << "a mistyped folder is not made";
    EXPECT_TRUE(fs::is_empty(empty));

    // A full disk: nothing may count as exported.
    const Outcome toStdout = RunArenaWithStdout(
        {"save", "export", "--settings", settings, "--data-dir", data}, "/dev/full");
    // /dev/full can be opened, but writes to it fail with "No space left on device". The tool
    // therefore has to notice the failed write; a successful open is not enough to report success.
    EXPECT_EQ(toStdout.exitCode, 1);
    EXPECT_THAT(
        toStdout.output,
        HasSubstr("cannot write the export: No space left on device; nothing was exported"));
    const Outcome toFile = Save({"export", "--out", "/dev/full", "--data-dir", data});
    EXPECT_EQ(toFile.exitCode, 1);
    EXPECT_THAT(toFile.output, HasSubstr("cannot write /dev/full: No space left on device"));
    // The parent folder of the output file does not exist, and the tool must fail without making
    // it.
    const Outcome intoMissing =
        Save({"export", "--out", (missing / "save.txt").string(), "--data-dir", data});
    EXPECT_EQ(intoMissing.exitCode, 1);
    EXPECT_FALSE(fs::exists(missing));

    const std::string out = (dir / "save.txt").string();
    const Outcome written = Save({"export", "--out", out, "--data-dir", data});
    EXPECT_EQ(written.exitCode, 0) << written.output;
    // Exactly 0600 is required. A file created in the ordinary way under a umask of 022 would be
    // 0644 and fail here.
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SavedGame, ImportRefusesWhatItCannotReadOrKeepAndChangesNothing) {
    // The reference for the refused imports below: the store has to read the same after them.
    const std::string before = StoredXml();
    // Items are written out by hand in the store's own XML layout, so that they can be combined or
    // broken at a chosen place.
    const std::string gold =
        "\t<item>\n\t\t<key>\n\t\t\t<string>Gold</string>\n\t\t</key>\n\t\t<value>\n"
        "\t\t\t<string>250</string>\n\t\t</value>\n\t</item>\n";
    const std::string version =
        "\t<item>\n\t\t<key>\n\t\t\t<string>CoreVersion</string>\n\t\t</key>\n\t\t<value>\n"
        "\t\t\t<string>1</string>\n\t\t</value>\n\t</item>\n";
    // Wraps the items in a UTF-8 byte order mark and the root element, then encodes them with the
    // fixture's own key. A refusal of such a save is thus due to its contents and not to a wrong
    // key.
    const auto saveOf = [&](const std::string& items) {
        return Tools().Encode("\xEF\xBB\xBF<SerializableDictionaryOfStringString>\n" + items +
                              "</SerializableDictionaryOfStringString>");
    };
    const std::string refused =
        " cannot be read by this app (damaged, cut short, or made with another key); nothing was "
        "changed\n";

    // Only the tool's own message: no log line of the framework, no stack trace.
    const std::string garbage = quill::test::WriteFile(dir, "garbage.txt", "not a save");
    const Outcome unreadable = Save({"import", garbage, "--data-dir", data});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_EQ(unreadable.output, "arena save: the save in " + garbage + refused);

    // A well-encrypted save whose first item breaks off: taking it would keep none of its items.
    const std::string broken = quill::test::WriteFile(
        dir, "broken.txt",
        saveOf("\t<item>\n\t\t<key>\n\t\t\t<string>Gold</string>\n\t\t</key>\n\t</item>\n" +
               version));
    // The Gold item has a key but no value, while the version item after it is whole. Decryption
    // succeeds, so the refusal has to come from checking the items, and one sound item does not
    // rescue the rest.
    const Outcome cutShort = Save({"import", broken, "--data-dir", data});
    EXPECT_EQ(cutShort.exitCode, 1);
    EXPECT_EQ(cutShort.output, "arena save: the save in " + broken + refused);

    // A good save that cannot be written: another program holds the preferences locked.
    const std::string good = quill::test::WriteFile(dir, "good.txt", saveOf(version + gold));
    {
        // The same file is imported successfully further down, so the lock is the one thing that
        // makes this attempt fail.
        LockedPrefs lock(data + "/prefs.sqlite3");
        const Outcome locked = Save({"import", good, "--data-dir", data});
        EXPECT_EQ(locked.exitCode, 1);
        EXPECT_EQ(locked.output, "arena save: the save could not be written into '" + data +
                                     "' (its preferences file is locked by another program, or "
                                     "the disk is full); nothing was changed\n");
    }
    // Compared after the block because StoredXml runs an export on the same folder, and the lock's
    // lifetime has to be over by then. This one check covers all three refusals above.
    EXPECT_EQ(StoredXml(), before);

    // Nor into a folder that is not there.
    const fs::path missing = dir / "mistyped";
    const Outcome nowhere = Save({"import", good, "--data-dir", missing.string()});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_FALSE(fs::exists(missing));

    // Listed right before the import that succeeds. The second listing comes after StoredXml, so
    // it also shows that an export leaves no files behind.
    const std::vector<std::string> files = Listing(data);
    const Outcome taken = Save({"import", good, "--data-dir", data});
    EXPECT_EQ(taken.exitCode, 0) << taken.output;
    EXPECT_THAT(StoredXml(), HasSubstr("<string>Gold</string>"));
    EXPECT_EQ(Listing(data), files) << "an import adds no files";
}

}  // namespace
