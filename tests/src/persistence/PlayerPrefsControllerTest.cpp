/*
 * Checks a preferences controller against the engine's PlayerPrefs and the SQLite file beneath
 * them. Values written on one side are read on the other, and records are stored as text entries
 * that come back as optionals. The fixture gives each test its own directory and closes the
 * preferences afterwards, so no entries carry over. The commit test reads the file through a
 * separate PrefsStore, which tells committed values from pending ones.
 */
#include "src/persistence/PlayerPrefsController.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "src/util/Record.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Application;
using engine::PlayerPrefs;
using engine::PrefsStore;
using quill::test::TempDir;
using Quillmere::PlayerPrefsController;

struct AudioSettings {
    std::string device;
    int volume = 0;
    QUILL_RECORD(AudioSettings, device, volume)
};

class PlayerPrefsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        // Must come before Initialize, so that the preferences open in this test's directory,
        // where file() expects them.
        Application::SetPersistentDataPath(dir_.str());
        prefs_.Initialize();
    }
    // TearDown runs before the members are destroyed, so the database is closed while dir_ still
    // exists.
    void TearDown() override { PlayerPrefs::Close(); }

    std::string file() const { return (dir_ / "prefs.sqlite3").string(); }

    TempDir dir_;
    PlayerPrefsController prefs_;
};

TEST_F(PlayerPrefsControllerTest, ValuesAreEntriesOfTheEnginePreferences) {
    prefs_.SetInt("volume", 8);
    prefs_.SetString("language", "fr & <de>");
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 8);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "fr & <de>");

    PlayerPrefs::SetInt("music", 3);
    EXPECT_EQ(prefs_.GetInt("music", 0), 3);
    EXPECT_TRUE(prefs_.HasKey("music"));
    EXPECT_FALSE(prefs_.HasKey("sound"));
    EXPECT_EQ(prefs_.GetInt("sound", 5), 5);
    EXPECT_EQ(prefs_.GetString("sound", "off"), "off");
    // An integer entry is not a text entry.
    EXPECT_EQ(prefs_.GetString("volume", "none"), "none");

    // The second argument counts just while the entry is missing: 0 + 1 gives 1, and the next call
    // goes on from the stored 1 to 2 despite the same 0.
    EXPECT_EQ(prefs_.IncrementCounter("launches", 0), 1);
    EXPECT_EQ(prefs_.IncrementCounter("launches", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("launches"), 2);
}

TEST_F(PlayerPrefsControllerTest, ObjectsAreStoredAsTextAndUnreadableOnesGiveTheDefault) {
    // The angle brackets check that characters with a meaning in markup survive the way to text
    // and back.
    prefs_.SetObject("audio", AudioSettings{"Speakers <USB>", 70});
    const std::optional<AudioSettings> audio = prefs_.GetObject<AudioSettings>("audio", {});
    ASSERT_TRUE(audio.has_value());
    EXPECT_EQ(audio->device, "Speakers <USB>");
    EXPECT_EQ(audio->volume, 70);
    EXPECT_FALSE(PlayerPrefs::GetString("audio").empty());

    const AudioSettings fallback{"default", 50};
    PlayerPrefs::SetString("damaged", "not base64!");
    EXPECT_EQ(prefs_.GetObject<AudioSettings>("damaged", fallback)->device, "default");
    EXPECT_EQ(prefs_.GetObject<AudioSettings>("missing", fallback)->device, "default");
    // With std::nullopt as the default, a caller can tell a missing object from one that equals
    // its fallback.
    EXPECT_FALSE(prefs_.GetObject<AudioSettings>("missing", std::nullopt).has_value());
}

TEST_F(PlayerPrefsControllerTest, SaveCommitsAndReportsAFailedCommit) {
    prefs_.SetInt("volume", 4);
    EXPECT_TRUE(prefs_.Save(false));
    EXPECT_EQ(PrefsStore(file()).GetInt("volume"), 4);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // The second connection holds an exclusive lock, so the commit inside Save fails until the
    // COMMIT below releases it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture log;
        prefs_.SetInt("volume", 9);
        EXPECT_FALSE(prefs_.Save(true));
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(PrefsStore(file()).GetInt("volume"), 4);

    // Nothing sets the value again: the 9 stayed pending through the failed commit, and this save
    // writes it.
    EXPECT_TRUE(prefs_.Save(true));
    EXPECT_EQ(PrefsStore(file()).GetInt("volume"), 9);
}

}  // namespace
