/*
 * Checks PlayerPrefs, a static front that opens a PrefsStore under the application's data path on
 * first use. Changes stay in memory until Close, the quitting signal or a switch of data path
 * writes them, and the next access opens the store again. To see what is really on disk, the tests
 * open a second PrefsStore on the same file. The data path must be set before the first access.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Application;
using engine::PlayerPrefs;
using engine::PrefsStore;
using quill::test::TempDir;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        Application::SetPersistentDataPath(dir_.str());
    }
    // The store is static and outlives the fixture, so it is closed before dir_ is destroyed.
    void TearDown() override { PlayerPrefs::Close(); }

    std::string file() const { return (dir_ / "prefs.sqlite3").string(); }

    TempDir dir_;
};

TEST_F(PlayerPrefsTest, OpensLazilyAtTheDataPathAndCloseSaves) {
    EXPECT_FALSE(std::filesystem::exists(file()));
    PlayerPrefs::SetInt("gold", 40);
    PlayerPrefs::SetString("save", "blob");
    EXPECT_EQ(PlayerPrefs::store().path(), file());
    EXPECT_TRUE(PlayerPrefs::store().isPersistent());
    EXPECT_FALSE(PrefsStore(file()).HasKey("gold"));

    PlayerPrefs::Close();
    PrefsStore onDisk(file());
    EXPECT_EQ(onDisk.GetInt("gold"), 40);
    EXPECT_EQ(onDisk.GetString("save"), "blob");
    // Reading after Close opens the store again without any explicit call.
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 40);
}

TEST_F(PlayerPrefsTest, QuittingSavesAndReopeningDoesNotSubscribeAgain) {
    PlayerPrefs::SetInt("gold", 7);
    // Counted after the first access, which has already subscribed. A second subscription on
    // reopening would raise the count.
    const int listeners = Application::quitting().GetListenerCount();
    Application::NotifyQuitting();
    EXPECT_EQ(PrefsStore(file()).GetInt("gold"), 7);

    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::HasKey("gold"));
    EXPECT_EQ(Application::quitting().GetListenerCount(), listeners);
}

TEST_F(PlayerPrefsTest, SwitchingTheDataPathSavesTheOldStoreThenUsesTheNewPlace) {
    PlayerPrefs::SetInt("gold", 7);
    TempDir other;
    Application::SetPersistentDataPath(other.str());

    // The default comes back because the new place has no file yet; a 7 would mean that the old
    // store was still in use.
    EXPECT_EQ(PlayerPrefs::GetInt("gold", -1), -1);
    EXPECT_EQ(PlayerPrefs::store().path(), (other / "prefs.sqlite3").string());
    PlayerPrefs::SetInt("gold", 3);
    PlayerPrefs::Close();

    EXPECT_EQ(PrefsStore(file()).GetInt("gold"), 7);
    EXPECT_EQ(PrefsStore((other / "prefs.sqlite3").string()).GetInt("gold"), 3);
}

TEST_F(PlayerPrefsTest, CloseSaysWhetherTheLastChangesReachedTheFileAndDiscardDropsThem) {
    PlayerPrefs::SetInt("gold", 1);
    ASSERT_TRUE(PlayerPrefs::Close());

    // Another program holds the write lock: the changes cannot be committed, and Close says so.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("gold", 2);
    EXPECT_FALSE(PlayerPrefs::Close());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The failed Close has let go of the 2 as well: the reopened store reads the last committed
    // value.
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 1);

    PlayerPrefs::SetInt("gold", 3);
    // Drops the 3 without writing it, so the next read comes from the file again.
    PlayerPrefs::Discard();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 1);
    EXPECT_TRUE(PlayerPrefs::Close()) << "nothing left to write";
    EXPECT_EQ(PrefsStore(file()).GetInt("gold"), 1);
}

}  // namespace
