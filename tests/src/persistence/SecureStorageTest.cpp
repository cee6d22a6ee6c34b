/*
 * Drives a SecureStorage through saves, restarts, damaged slots and failed commits against a real
 * SQLite preferences file, and checks both what the store returns and what the file then holds.
 * The fixture points the application's data path at a temporary directory, because PlayerPrefs is
 * shared by the whole process and would otherwise carry data from one test to the next. A typical
 * test takes a configured store from Storage(), calls Initialize() before setting values, saves,
 * then reads the committed file through OnDisk() or loads it again through Restarted(). Slot texts
 * are mostly compared as whole strings, which shows that a slot was left untouched without
 * decoding it.
 */
#include "src/persistence/SecureStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "src/core/Settings.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/Base64.h"
#include "src/util/Record.h"
#include "src/persistence/ZipUtility.h"
#include "src/util/FormatException.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Application;
using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using engine::PrefsStore;
using quill::test::TempDir;
using Quillmere::AESEncryption;
using Quillmere::Bytes;
using Quillmere::SecureStorage;

// Used both to generate key1 and as key2. The two must agree, since the key inside key1 is
// recovered with this text.
constexpr const char* kMask = "QuillArena";
// Slot 0 lives under the preference key itself; slot n adds "_n". The key already ends in an
// underscore, so slot 1 has two in a row.
constexpr const char* kSlot0 = "_secured_";
constexpr const char* kSlot1 = "_secured__1";
// Integer preference naming the slot of the last committed save; loading starts there.
constexpr const char* kPointer = "_secured__LastSlot";

// Record for the SetObject and GetObject checks, with one text field that can carry XML special
// characters and one number.
struct ArenaProgress {
    std::string hero;
    int wave = 0;
    QUILL_RECORD(ArenaProgress, hero, wave)
};

// Generated once per process, because each GenerateKeyMaterial call yields a different key even
// for the same mask. Stores made separately can read each other's slots only because they share
// this one.
const std::string& KeyMaterial() {
    static const std::string material = AESEncryption::GenerateKeyMaterial(kMask);
    return material;
}

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Gives each test its own preferences file and the helpers to look at it from outside the store
// under test.
class SecureStorageTest : public ::testing::Test {
protected:
    // The path has to be set before the first use of PlayerPrefs, so that its file is the one
    // OnDisk() opens.
    void SetUp() override {
        Application::ResetForTests();
        Application::SetPersistentDataPath(dir_.str());
    }
    // Runs before dir_ is destroyed, so the connection is closed before its directory goes away,
    // and the next test opens its own file.
    void TearDown() override { PlayerPrefs::Close(); }

    // Returns a store that is configured but not yet initialised. One backup slot means two slots
    // in rotation, 0 and 1; zero backups means that each save overwrites slot 0.
    static SecureStorage Storage(int backupSlots = 1) {
        SecureStorage storage;
        storage.key1 = KeyMaterial();
        storage.key2 = kMask;
        storage.backupSlots = backupSlots;
        return storage;
    }

    // What a later process finds: the committed file, not the open store's memory.
    PrefsStore OnDisk() const { return PrefsStore((dir_ / "prefs.sqlite3").string()); }

    // A new store object over a reopened preferences file, as at the next start of the app.
    SecureStorage Restarted(SecureStorage settings) {
        // Close comes first so that Initialize has to open the file again. `settings` is a copy
        // that brings the running store's values and change mark along; both are dropped, so what
        // the returned store holds was loaded. The caller's own store keeps its values and can go
        // on saving.
        PlayerPrefs::Close();
        settings.data.reset();
        settings.hasChanged = false;
        settings.Initialize();
        return settings;
    }

    // Holds prefs.sqlite3. As a member it exists before SetUp and outlives TearDown.
    TempDir dir_;
};

// With nothing stored, `data` is present but empty, and reads return the caller's default.
TEST_F(SecureStorageTest, FreshInstallStartsEmptyAndWritesNothing) {
    SecureStorage storage = Storage();
    EXPECT_FALSE(storage.IsInitialized());
    storage.Initialize();

    EXPECT_TRUE(storage.IsInitialized());
    EXPECT_TRUE(storage.data->empty());
    EXPECT_EQ(storage.PreferenceKey(), kSlot0);
    EXPECT_EQ(storage.GetInt("gold", 7), 7);
    EXPECT_EQ(storage.GetString("hero", "none"), "none");
    EXPECT_FALSE(storage.HasKey("gold"));
    // Nothing was set, so Save has nothing to write and returns false; neither a slot nor a
    // pointer may appear.
    EXPECT_FALSE(storage.Save(true));
    EXPECT_FALSE(PlayerPrefs::HasKey(kSlot0));
    EXPECT_FALSE(PlayerPrefs::HasKey(kPointer));
}

// After each save the pointer must name the expected slot, the slot written before it must be
// unchanged unless it was the same one, and a restart must load the newest value.
TEST_F(SecureStorageTest, SavesRotateThroughTheSlotsAndKeepThePreviousSave) {
    struct Case {
        int backupSlots;
        std::vector<int> slots;  // the slot each save writes
    };
    // The next slot is (current + 1) modulo (backupSlots + 1), and a missing pointer counts as
    // slot 0. With 2 backups the saves therefore go to 1, 2, 0, 1; with none, (0 + 1) modulo 1 is
    // 0 every time.
    const Case cases[] = {
        {1, {1, 0, 1, 0}},
        {0, {0, 0, 0}},
        {2, {1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("backupSlots " + std::to_string(c.backupSlots));
        // The rows share one file, so it is emptied and committed between them; otherwise a row
        // would begin by loading the last save of the row before.
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(PlayerPrefs::Save());
        SecureStorage storage = Storage(c.backupSlots);
        storage.Initialize();

        // -1 stands for no earlier save, so the first round has no previous slot to compare.
        int previousSlot = -1;
        std::string previousText;
        for (std::size_t round = 0; round < c.slots.size(); ++round) {
            const int slot = c.slots[round];
            const std::string key =
                slot == 0 ? kSlot0 : std::string(kSlot0) + "_" + std::to_string(slot);
            storage.SetInt("round", static_cast<int>(round));
            ASSERT_TRUE(storage.Save(true));

            // Opened anew in each round, so it shows what this round's save committed.
            PrefsStore disk = OnDisk();
            EXPECT_EQ(disk.GetInt(kPointer, -1), slot);
            EXPECT_EQ(storage.PreferenceKey(), key);
            // The slot the pointer named before must still hold the earlier save.
            if (previousSlot >= 0 && previousSlot != slot) {
                const std::string previousKey =
                    previousSlot == 0 ? kSlot0
                                      : std::string(kSlot0) + "_" + std::to_string(previousSlot);
                EXPECT_EQ(disk.GetString(previousKey), previousText);
            }
            previousSlot = slot;
            previousText = disk.GetString(key);

            // Only a copy is restarted; `storage` keeps its place in the rotation for the next
            // round.
            SecureStorage later = Restarted(storage);
            EXPECT_EQ(later.GetInt("round", -1), static_cast<int>(round));
        }
    }
}

// The first save puts Ash in slot 1. Save(false) then writes Rowan to slot 0 and moves the pointer
// there, while the text in slot 1 stays the same.
TEST_F(SecureStorageTest, SaveWithoutBackupWritesSlotZeroAndPointsAtIt) {
    SecureStorage storage = Storage();
    storage.Initialize();
    storage.SetString("hero", "Ash");
    ASSERT_TRUE(storage.Save(true));
    const std::string slot1 = OnDisk().GetString(kSlot1);

    storage.SetString("hero", "Rowan");
    ASSERT_TRUE(storage.Save(false));
    PrefsStore disk = OnDisk();
    EXPECT_EQ(disk.GetInt(kPointer, -1), 0);
    EXPECT_EQ(disk.GetString(kSlot1), slot1);
    EXPECT_EQ(Restarted(storage).GetString("hero", ""), "Rowan");
}

// A save that went ahead without a change would rotate to slot 0, so the unmoved pointer and the
// absent slot 0 show that nothing was written.
TEST_F(SecureStorageTest, OnlyAChangeMakesASaveWrite) {
    SecureStorage storage = Storage();
    storage.Initialize();
    storage.SetInt("gold", 5);
    ASSERT_TRUE(storage.Save(true));
    const std::string written = OnDisk().GetString(kSlot1);

    EXPECT_FALSE(storage.Save(true));
    PrefsStore disk = OnDisk();
    EXPECT_EQ(disk.GetInt(kPointer, -1), 1);
    EXPECT_EQ(disk.GetString(kSlot1), written);
    EXPECT_FALSE(disk.HasKey(kSlot0));

    // Writing the value already stored still counts as a change.
    storage.SetInt("gold", 5);
    EXPECT_TRUE(storage.Save(true));
    // The pointer moved from 1 to 0, so the unchanged value really was written again.
    EXPECT_EQ(OnDisk().GetInt(kPointer, -1), 0);
}

// The pointer decides what is loaded, not which save is newer.
TEST_F(SecureStorageTest, LoadReadsTheSlotThePointerNames) {
    SecureStorage storage = Storage();
    storage.Initialize();
    storage.SetInt("wave", 1);
    ASSERT_TRUE(storage.Save(true));  // slot 1
    storage.SetInt("wave", 2);
    ASSERT_TRUE(storage.Save(true));  // slot 0

    // Changing the open preferences is enough here, as Load reads through the same PlayerPrefs.
    PlayerPrefs::SetInt(kPointer, 1);
    storage.Load();
    EXPECT_EQ(storage.GetInt("wave", 0), 1);

    // Initialize again drops what was never saved.
    storage.SetInt("wave", 9);
    storage.Initialize();
    EXPECT_EQ(storage.GetInt("wave", 0), 1);

    // Commits pointer 0 at once, without a Save. Slot 0 still holds the second save, so the
    // restarted store finds wave 2.
    storage.ResetToFirstSlot();
    EXPECT_EQ(OnDisk().GetInt(kPointer, -1), 0);
    EXPECT_EQ(Restarted(storage).GetInt("wave", 0), 2);
}

// The writer goes from XML to gzip to AES to base64, with gzip and AES optional. The test undoes
// the steps in reverse order, so swapping the two middle steps in the store would fail here.
TEST_F(SecureStorageTest, SlotTextIsBase64OfTheConfiguredSteps) {
    struct Case {
        const char* name;
        bool compressed;
        bool encrypted;
    };
    const Case cases[] = {
        {"gzip and AES", true, true},
        {"AES only", false, true},
        {"gzip only", true, false},
        {"plain XML", false, false},
    };
    // A key loaded independently from the same material and mask, so decryption does not depend on
    // the store's own state.
    AESEncryption key;
    ASSERT_TRUE(key.LoadData(KeyMaterial(), kMask));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // Without backups the text lands in slot 0, where the test looks for it.
        SecureStorage storage = Storage(0);
        storage.compressed = c.compressed;
        storage.encrypted = c.encrypted;
        storage.Initialize();
        storage.SetString("hero", "Ash");
        ASSERT_TRUE(storage.Save(true));

        Bytes bytes = Quillmere::FromStringBase64(PlayerPrefs::GetString(kSlot0));
        if (c.encrypted) bytes = AESEncryption::Decrypt(bytes, &*key.encryption);
        if (c.compressed) {
            // Guards the two index reads below, which check the gzip signature 1f 8b.
            ASSERT_GE(bytes.size(), 2u);
            EXPECT_EQ(bytes[0], 0x1f);
            EXPECT_EQ(bytes[1], 0x8b);
            Bytes xml;
            Quillmere::ZipUtility::UnzipBytes(xml, bytes);
            bytes = xml;
        }
        const std::string xml = Text(bytes);
        // rfind with position 0 can match only at the start, so this is a prefix test: the UTF-8
        // byte order mark followed directly by the root element.
        EXPECT_EQ(xml.rfind("\xEF\xBB\xBF<SerializableDictionaryOfStringString", 0), 0u) << xml;
        EXPECT_NE(xml.find("<string>hero</string>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<string>Ash</string>"), std::string::npos) << xml;

        EXPECT_EQ(Restarted(storage).GetString("hero", ""), "Ash");
    }
}

// Missing key material is a setup mistake and throws, unlike unreadable save data, which
// Initialize reports in the log.
TEST_F(SecureStorageTest, MissingKeyMaterialStopsInitialize) {
    struct Case {
        const char* name;
        std::string key1;
        std::string key2;
    };
    // A key1 made of just a space and a tab counts as missing too.
    const Case cases[] = {
        {"no app key", "", kMask},
        {"blank app key", " \t", kMask},
        {"no mask", KeyMaterial(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecureStorage storage;
        storage.key1 = c.key1;
        storage.key2 = c.key2;
        try {
            storage.Initialize();
            // Reached only if Initialize did not throw, which the catch block alone would not
            // notice.
            ADD_FAILURE() << "Initialize went on without key material";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Game Specific encryption key required, ", 0),
                      0u);
        }
        EXPECT_FALSE(storage.IsInitialized());
    }

    // Material that is present but malformed fails differently: the base64 decoder's
    // FormatException reaches the caller.
    SecureStorage notBase64 = Storage();
    notBase64.key1 = "not base64!";
    EXPECT_THROW(notBase64.Initialize(), Quillmere::FormatException);

    // With encryption off no keys are needed, so a store without any initialises.
    SecureStorage unencrypted;
    unencrypted.encrypted = false;
    EXPECT_NO_THROW(unencrypted.Initialize());
    EXPECT_TRUE(unencrypted.IsInitialized());
}

// Each text fails at some step of decoding. The store must start empty, report an error, keep a
// copy under another key, and still be able to save.
TEST_F(SecureStorageTest, UnreadableSlotTextIsReportedKeptAsideAndStays) {
    // Valid slot texts to damage, written by stores under other preference keys.
    auto written = [](SecureStorage writer) {
        writer.preferenceKey = "_source_";
        writer.backupSlots = 0;
        writer.Initialize();
        writer.SetString("hero", "Ash");
        writer.Save(true);
        return PlayerPrefs::GetString("_source_");
    };
    SecureStorage otherApp = Storage();
    // The same mask with newly generated material gives a different key.
    otherApp.key1 = AESEncryption::GenerateKeyMaterial(kMask);
    SecureStorage unencrypted = Storage();
    unencrypted.encrypted = false;
    SecureStorage uncompressed = Storage();
    uncompressed.encrypted = false;
    uncompressed.compressed = false;
    const Bytes full = Quillmere::FromStringBase64(written(Storage()));
    const Bytes half(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2));
    // Fixed bytes instead of random ones, so a failure repeats: index 0 gives 11, index 1 gives
    // 48, index 7 gives 270, stored as 14. The 64 bytes are four whole AES blocks, so their length
    // alone does not rule them out.
    Bytes noise(64);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>(i * 37 + 11);

    // `encrypted` is the setting of the store that reads. The last row turns it off so that the
    // plain XML gets as far as the gunzip step.
    struct Case {
        const char* name;
        std::string text;
        bool encrypted;
    };
    // The rows call `written`, which saves to the same preferences, so the table has to be
    // complete before the loop starts deleting everything.
    const std::vector<Case> cases = {
        {"another app's key", written(otherApp), true},
        {"truncated", Quillmere::ToStringBase64(half), true},
        {"random bytes", Quillmere::ToStringBase64(noise), true},
        {"not base64", "this is *not* base64", true},
        {"written without encryption", written(unencrypted), true},
        {"plain XML read as gzip", written(uncompressed), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // No pointer is set, so loading begins at slot 0, where the bad text is.
        PlayerPrefs::SetString(kSlot0, c.text);
        ASSERT_TRUE(PlayerPrefs::Save());

        SecureStorage storage = Storage();
        storage.encrypted = c.encrypted;
        LogCapture log;
        ASSERT_NO_THROW(storage.Initialize());
        EXPECT_TRUE(storage.IsInitialized());
        EXPECT_TRUE(storage.data->empty());
        EXPECT_EQ(storage.LastLoad(), SecureStorage::LoadResult::Unreadable);
        EXPECT_FALSE(storage.LoadedSlot().has_value());
        // The copy's key is the slot's key plus "_Unreadable", so "_secured_" becomes
        // "_secured__Unreadable".
        EXPECT_THAT(storage.KeptAside(), testing::ElementsAre("_secured__Unreadable"));
        ASSERT_FALSE(log.messages(LogType::Error).empty());
        EXPECT_NE(log.messages(LogType::Error)[0].find("slot 0 ('_secured_') cannot be read: "),
                  std::string::npos)
            << log.messages(LogType::Error)[0];
        EXPECT_TRUE(log.messages(LogType::Exception).empty());

        // The save rotates from slot 0 to slot 1, so the unreadable text remains in its slot as
        // well as in the copy. The restarted store then loads slot 1 as current and has nothing to
        // put aside.
        storage.SetInt("gold", 3);
        ASSERT_TRUE(storage.Save(true));
        PrefsStore disk = OnDisk();
        EXPECT_EQ(disk.GetString(kSlot0), c.text);
        EXPECT_EQ(disk.GetString("_secured__Unreadable"), c.text);
        SecureStorage later = Restarted(storage);
        EXPECT_EQ(later.GetInt("gold", 0), 3);
        EXPECT_EQ(later.LastLoad(), SecureStorage::LoadResult::Current);
        EXPECT_TRUE(later.KeptAside().empty());
    }
}

// Two saves: "wave" 1 in slot 1, then "wave" 2 in slot 0, which the pointer names.
void TwoSaves(SecureStorage& storage) {
    // With no backup slots both saves go to slot 0, and the pointer check at the end holds for
    // that setup too.
    storage.Initialize();
    storage.SetInt("wave", 1);
    ASSERT_TRUE(storage.Save(true));
    storage.SetInt("wave", 2);
    ASSERT_TRUE(storage.Save(true));
    ASSERT_EQ(PlayerPrefs::GetInt(kPointer, -1), 0);
}

// The pointer names slot 0, which is damaged, so the store falls back to slot 1. The next save
// must replace the damaged slot, because slot 1 now holds the last readable save.
TEST_F(SecureStorageTest, ADamagedCurrentSlotLoadsTheOlderSlotAndTheNextSaveLeavesThatOneWhole) {
    SecureStorage storage = Storage();
    TwoSaves(storage);
    const std::string older = PlayerPrefs::GetString(kSlot1);
    PlayerPrefs::SetString(kSlot0, "damaged");
    ASSERT_TRUE(PlayerPrefs::Save());

    // Started before the restart, since the error is logged while Initialize loads.
    LogCapture log;
    SecureStorage later = Restarted(storage);
    EXPECT_EQ(later.GetInt("wave", 0), 1) << "the older slot's data";
    const std::vector<std::string> errors = log.messages(LogType::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("slot 0 ('_secured_')"), std::string::npos) << errors[0];
    EXPECT_EQ(PlayerPrefs::GetString(kSlot1), older) << "loading writes nothing over it";

    // Rotation counts from the slot that was read: after 1 comes 0. Counting from the pointer,
    // which still says 0, would pick slot 1 and overwrite the good save.
    later.SetInt("wave", 3);
    ASSERT_TRUE(later.Save(true));
    {
        // Scoped so that this second connection is closed before the store is restarted.
        PrefsStore disk = OnDisk();
        EXPECT_EQ(disk.GetString(kSlot1), older) << "the slot that was read stays as it was";
        EXPECT_EQ(disk.GetInt(kPointer, -1), 0);
    }
    EXPECT_EQ(Restarted(later).GetInt("wave", 0), 3);
    // From here on the saves take turns again, over the older slot first.
    later.SetInt("wave", 4);
    ASSERT_TRUE(later.Save(true));
    EXPECT_EQ(OnDisk().GetInt(kPointer, -1), 1);
}

// The material here is valid base64 but yields no usable key. Saving must then fail outright;
// writing the data without encryption would expose it and replace a good save.
TEST_F(SecureStorageTest, KeyMaterialWithoutAKeyIsAnErrorAndNothingIsWrittenUnencrypted) {
    SecureStorage storage = Storage(0);
    TwoSaves(storage);
    const std::string stored = PlayerPrefs::GetString(kSlot0);

    SecureStorage noKey = Storage(0);
    // XOR with the mask undoes itself, so the store recovers exactly this text, finds no separator
    // in it and gets no key.
    noKey.key1 =
        Quillmere::ToStringBase64(AESEncryption::XorKeyBytes(BytesOf("no separator here"), kMask));
    LogCapture log;
    noKey.Initialize();
    // The keystore object exists while its `encryption` is empty, so checking that a keystore is
    // present does not prove that there is a key.
    ASSERT_TRUE(noKey.keystore.has_value());
    EXPECT_FALSE(noKey.keystore->encryption.has_value());
    EXPECT_TRUE(log.Contains("Could not load data"));
    ASSERT_FALSE(log.messages(LogType::Error).empty());
    EXPECT_TRUE(log.messages(LogType::Warning).empty());

    noKey.SetInt("gold", 12);
    // All three ways to write are tried: with rotation, without it, and through shutdown. The slot
    // text is compared with the earlier save afterwards.
    EXPECT_FALSE(noKey.Save(true));
    EXPECT_FALSE(noKey.Save(false));
    noKey.OnShutdown();
    PrefsStore disk = OnDisk();
    EXPECT_EQ(disk.GetString(kSlot0), stored);
    EXPECT_FALSE(disk.HasKey(kSlot1));
    // The log must not reveal the key material or the mask, even when they are what failed.
    for (const std::string& message : log.messages()) {
        EXPECT_EQ(message.find(noKey.key1), std::string::npos) << message;
        EXPECT_EQ(message.find(kMask), std::string::npos) << message;
    }
}

// XML cannot hold a zero character, so serialising fails. The whole save must be refused: no slot
// with just part of the entries, and no moved pointer.
TEST_F(SecureStorageTest, AValueTheWriterCannotStoreFailsTheSaveAndKeepsThePreviousOne) {
    SecureStorage storage = Storage();
    TwoSaves(storage);
    const std::string current = PlayerPrefs::GetString(kSlot0);
    const std::string older = PlayerPrefs::GetString(kSlot1);

    LogCapture log;
    storage.SetString("a", "first");
    // The length 9 is needed (3 letters, the zero, 5 letters); without it the string would end at
    // the zero.
    storage.SetString("name", std::string("Ash\0Rowan", 9));
    storage.SetString("z", "after the bad one");
    EXPECT_FALSE(storage.Save(true));
    EXPECT_FALSE(log.messages(LogType::Error).empty());
    PrefsStore disk = OnDisk();
    EXPECT_EQ(disk.GetInt(kPointer, -1), 0);
    EXPECT_EQ(disk.GetString(kSlot0), current);
    EXPECT_EQ(disk.GetString(kSlot1), older);
    EXPECT_EQ(storage.PreferenceKey(), kSlot0);
}

// After a change of settings, or damage, neither slot can be read. Both texts must be copied aside
// before the next save, as that save overwrites one of them.
TEST_F(SecureStorageTest, SlotsNoSettingCanReadAreKeptAsideBeforeAnythingNewIsWritten) {
    struct Case {
        const char* name;
        // Alters the new store's settings or, in the last row, the stored slots themselves.
        std::function<void(SecureStorage&)> change;
        bool damaged;  // the old settings cannot read the slots either
    };
    const std::string otherKey = AESEncryption::GenerateKeyMaterial(kMask);
    const Case cases[] = {
        {"encryption switched off", [](SecureStorage& s) { s.encrypted = false; }, false},
        {"compression switched off", [](SecureStorage& s) { s.compressed = false; }, false},
        {"replaced keys", [&](SecureStorage& s) { s.key1 = otherKey; }, false},
        {"damage",
         [](SecureStorage&) {
             PlayerPrefs::SetString(kSlot0, "damaged 0");
             PlayerPrefs::SetString(kSlot1, "damaged 1");
             PlayerPrefs::Save();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(PlayerPrefs::Save());
        SecureStorage before = Storage();
        TwoSaves(before);
        SecureStorage changed = Storage();
        // Runs after TwoSaves, so there are slots to damage, and before the texts are captured, so
        // `current` and `older` are what the restarted store will meet.
        c.change(changed);
        const std::string current = PlayerPrefs::GetString(kSlot0);
        const std::string older = PlayerPrefs::GetString(kSlot1);

        LogCapture log;
        SecureStorage later = Restarted(changed);
        EXPECT_TRUE(later.data->empty());
        EXPECT_FALSE(log.messages(LogType::Error).empty()) << "the player must be told";

        // The pointer said 0, so this save takes slot 1. The older text survives there only as the
        // copy, while the newer one also stays in slot 0.
        later.SetInt("gold", 1);
        ASSERT_TRUE(later.Save(true));
        {
            PrefsStore disk = OnDisk();
            EXPECT_EQ(disk.GetString("_secured__Unreadable"), current);
            EXPECT_EQ(disk.GetString("_secured__1_Unreadable"), older);
            EXPECT_EQ(disk.GetInt(kPointer, -1), 1);
            EXPECT_EQ(disk.GetString(kSlot0), current) << "the newest old save stays in its slot";
        }
        EXPECT_EQ(Restarted(later).GetInt("gold", 0), 1);
        // Going back to the old settings finds the old save again.
        if (!c.damaged) {
            // The pointer now names slot 1, which the old settings cannot read, so loading falls
            // back to slot 0 and finds wave 2.
            EXPECT_EQ(Restarted(before).GetInt("wave", 0), 2);
        }
    }
}

// With separate commits, a process killed between them could leave a pointer that does not match
// the slots. The commit counter must therefore rise by exactly one per save.
TEST_F(SecureStorageTest, ASaveCommitsSlotAndPointerInOneTransaction) {
    SecureStorage storage = Storage();
    storage.Initialize();
    for (int round = 0; round < 3; ++round) {
        const std::uint64_t before = PlayerPrefs::store().commits();
        storage.SetInt("round", round);
        ASSERT_TRUE(storage.Save(true));
        EXPECT_EQ(PlayerPrefs::store().commits() - before, 1u) << "round " << round;
    }
}

// The bound applies to the XML before compression when writing, and to the inflated size when
// reading, so a store never writes a slot that it would refuse to load.
TEST_F(SecureStorageTest, TheSizeBoundRefusesToWriteOrReadALargerStore) {
    constexpr std::size_t kBound = 64 * 1024;
    SecureStorage storage = Storage();
    storage.maxUncompressedBytes = kBound;
    storage.Initialize();
    storage.SetString("notes", std::string(10 * 1024, 'n'));
    ASSERT_TRUE(storage.Save(true));
    const std::string saved = PlayerPrefs::GetString(kSlot1);
    {
        LogCapture log;
        // The value alone is 65536 characters, which is the bound; the XML markup around it takes
        // the total over.
        storage.SetString("notes", std::string(kBound, 'n'));
        EXPECT_FALSE(storage.Save(true)) << "a slot this store could not read back";
        EXPECT_TRUE(log.Contains("bytes of XML, more than the 65536 bytes allowed"));
        EXPECT_EQ(OnDisk().GetInt(kPointer, -1), 1);
        EXPECT_EQ(OnDisk().GetString(kSlot1), saved);
    }

    // What a store with a larger bound wrote: compressed, it is small; unpacked, it is not.
    SecureStorage larger = Storage();
    // This bound is 256 KiB, so 128 KiB of notes can be saved. The pointer says 1, so they go to
    // slot 0.
    larger.maxUncompressedBytes = 4 * kBound;
    larger.Initialize();
    larger.SetString("notes", std::string(2 * kBound, 'n'));
    ASSERT_TRUE(larger.Save(true));
    const std::string big = PlayerPrefs::GetString(kSlot0);
    // The stored text is under 16 KiB although it inflates to more than 128 KiB, so checking the
    // stored length would not catch it.
    ASSERT_LT(big.size(), kBound / 4);

    LogCapture log;
    // Slot 0 exceeds the smaller bound and counts as unreadable, so the 10240 characters in slot 1
    // are loaded and the result is Older.
    SecureStorage bounded = Restarted(storage);
    EXPECT_EQ(bounded.LastLoad(), SecureStorage::LoadResult::Older);
    EXPECT_EQ(bounded.GetString("notes", "").size(), 10u * 1024);
    EXPECT_TRUE(log.Contains("gunzip: the data inflates to more than 65536 bytes"));
    std::string reason;
    EXPECT_FALSE(bounded.Decode(big, reason));
    EXPECT_NE(reason.find("inflates to more than"), std::string::npos) << reason;
}

// Covers XML special characters in keys and values, empty text, negative numbers, counters and
// records. Reading back happens after a restart, so the values come from the file.
TEST_F(SecureStorageTest, ValuesRoundTripThroughASave) {
    SecureStorage storage = Storage();
    storage.Initialize();
    storage.SetString("a&b<c>", "x < y & \"z\" > 'w'");
    storage.SetString("empty", "");
    storage.SetString("text", "abc");
    storage.SetString("not base64", "%%%");
    storage.SetString("base64, not XML", "QUJD");
    storage.SetInt("gold", -42);
    storage.SetObject("progress", ArenaProgress{"Ash & <Rowan>", 7});
    // A missing counter starts at the given 10 and is raised to 11. The second call finds 11 and
    // ignores the starting value.
    EXPECT_EQ(storage.IncrementCounter("runs", 10), 11);
    EXPECT_EQ(storage.IncrementCounter("runs", 10), 12);
    ASSERT_TRUE(storage.Save(true));

    SecureStorage later = Restarted(storage);
    EXPECT_EQ(later.GetString("a&b<c>", ""), "x < y & \"z\" > 'w'");
    EXPECT_TRUE(later.HasKey("empty"));
    // An empty text is a stored value, so the default is not used.
    EXPECT_EQ(later.GetString("empty", "default"), "");
    EXPECT_EQ(later.GetInt("gold", 0), -42);
    EXPECT_EQ(later.GetInt("runs", 0), 12);
    EXPECT_EQ(later.GetInt("text", 5), 5);

    // The default is an empty optional, so a failed read could not pass for the stored record.
    const std::optional<ArenaProgress> progress = later.GetObject<ArenaProgress>("progress", {});
    ASSERT_TRUE(progress.has_value());
    EXPECT_EQ(progress->hero, "Ash & <Rowan>");
    EXPECT_EQ(progress->wave, 7);
    const ArenaProgress fallback{"fallback", 1};
    // A record is stored as base64 of its XML. The fallback must come back whether the base64, the
    // XML or the entry itself is missing or invalid.
    EXPECT_EQ(later.GetObject<ArenaProgress>("not base64", fallback)->hero, "fallback");
    EXPECT_EQ(later.GetObject<ArenaProgress>("text", fallback)->hero, "fallback");
    EXPECT_EQ(later.GetObject<ArenaProgress>("base64, not XML", fallback)->hero, "fallback");
    EXPECT_EQ(later.GetObject<ArenaProgress>("missing", fallback)->hero, "fallback");
    std::optional<ArenaProgress> out;
    later.GetObject<ArenaProgress>("progress", out, std::nullopt);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->wave, 7);
}

TEST_F(SecureStorageTest, GetIntReadsSignedDecimalText) {
    struct Case {
        const char* text;
        int expected;
    };
    // Accepts blanks around the number, one sign and leading zeros, but the whole text must be
    // decimal digits. 2147483648 is one more than an int can hold and gives the default instead of
    // wrapping. No row stores -1, so that result always means the default.
    const Case cases[] = {
        {"42", 42},
        {" \t-17\n", -17},
        {"+8", 8},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -1},
        {"abc", -1},
        {"4x", -1},
        {"", -1},
        {"+-3", -1},
        {"- 3", -1},
        {"1.5", -1},
        {"0x10", -1},
    };
    SecureStorage storage = Storage();
    storage.Initialize();
    for (const Case& c : cases) {
        storage.SetString("value", c.text);
        EXPECT_EQ(storage.GetInt("value", -1), c.expected) << '"' << c.text << '"';
    }
}

// ClearSave empties the store in memory and removes the slot in use, but leaves the backup and the
// pointer alone.
TEST_F(SecureStorageTest, ClearSaveDropsTheCurrentSlotOnly) {
    SecureStorage storage = Storage();
    storage.Initialize();
    storage.SetInt("gold", 1);
    ASSERT_TRUE(storage.Save(true));  // slot 1
    storage.SetInt("gold", 2);
    storage.SetInt("wave", 4);
    ASSERT_TRUE(storage.Save(true));  // slot 0
    const std::string slot1 = PlayerPrefs::GetString(kSlot1);

    storage.ClearSave();
    EXPECT_TRUE(storage.data->empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(kSlot0));
    EXPECT_EQ(PlayerPrefs::GetString(kSlot1), slot1);
    EXPECT_EQ(PlayerPrefs::GetInt(kPointer, -1), 0);
    // Clearing does not count as a change, so this Save must not replace the backup with an empty
    // store.
    EXPECT_FALSE(storage.Save(true));
    EXPECT_EQ(PlayerPrefs::GetString(kSlot1), slot1);

    storage.SetInt("wave", 5);
    ASSERT_TRUE(storage.Save(true));
    SecureStorage later = Restarted(storage);
    // One entry shows that neither the cleared values nor those in the backup, such as gold, were
    // mixed into the new save.
    ASSERT_EQ(later.data->size(), 1u);
    EXPECT_EQ(later.GetInt("wave", 0), 5);
}

TEST_F(SecureStorageTest, ShutdownSavesWhenAskedAndDropsTheData) {
    for (const bool saveOnQuit : {true, false}) {
        SCOPED_TRACE(saveOnQuit ? "saveOnQuit" : "no saveOnQuit");
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(PlayerPrefs::Save());
        SecureStorage storage = Storage();
        storage.saveOnQuit = saveOnQuit;
        storage.Initialize();
        storage.SetInt("gold", 30);

        storage.OnShutdown();
        EXPECT_FALSE(storage.IsInitialized());
        // The first save of an empty file goes to slot 1, so its presence tells whether shutdown
        // saved.
        EXPECT_EQ(OnDisk().HasKey(kSlot1), saveOnQuit);
        // The dropped data must not be written as an empty save afterwards.
        EXPECT_FALSE(storage.Save(true));
        EXPECT_EQ(Restarted(storage).GetInt("gold", 0), saveOnQuit ? 30 : 0);
    }
}

// A failed commit must leave the old slot and pointer in force and keep the change mark set, so
// that the data is written by a later save.
TEST_F(SecureStorageTest, FailedCommitKeepsThePointerAndRetriesOnTheNextSave) {
    SecureStorage storage = Storage();
    storage.Initialize();
    storage.SetInt("gold", 10);
    ASSERT_TRUE(storage.Save(true));  // slot 1
    const std::string good = OnDisk().GetString(kSlot1);

    sqlite3* other = nullptr;
    const std::string file = (dir_ / "prefs.sqlite3").string();
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The second connection's exclusive transaction locks the database, which makes the store's
    // commit fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        storage.SetInt("gold", 20);
        EXPECT_FALSE(storage.Save(true));
        EXPECT_TRUE(log.Contains("Could not commit the save data of slot 0"));
        for (const std::string& message : log.messages()) {
            EXPECT_EQ(message.find(KeyMaterial()), std::string::npos) << message;
            EXPECT_EQ(message.find(kMask), std::string::npos) << message;
        }
        // The rotation must not advance to slot 0, as nothing was committed there.
        EXPECT_EQ(storage.PreferenceKey(), kSlot1);
    }
    // Releases the lock without having changed anything, so the retry below can succeed.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    {
        PrefsStore disk = OnDisk();
        EXPECT_EQ(disk.GetInt(kPointer, -1), 1);
        EXPECT_EQ(disk.GetString(kSlot1), good);
    }
    // The failed save kept its changes: the next save writes them without another change.
    ASSERT_TRUE(storage.Save(true));
    EXPECT_EQ(OnDisk().GetInt(kPointer, -1), 0);
    EXPECT_EQ(OnDisk().GetString(kSlot1), good);
    EXPECT_EQ(Restarted(storage).GetInt("gold", 0), 20);
}

// Checks the defaults first, then a file in which every value differs from its default, so a
// setting that FromSettings ignored would show up.
TEST_F(SecureStorageTest, FromSettingsTakesTheStorageSection) {
    const Quillmere::Settings defaults = Quillmere::Settings::Defaults();
    const SecureStorage fromDefaults = SecureStorage::FromSettings(defaults);
    EXPECT_EQ(fromDefaults.key1, "");
    EXPECT_EQ(fromDefaults.key2, "QuillArena");
    EXPECT_TRUE(fromDefaults.compressed);
    EXPECT_TRUE(fromDefaults.encrypted);
    EXPECT_TRUE(fromDefaults.saveOnQuit);
    EXPECT_EQ(fromDefaults.backupSlots, 1);
    // The setting is in megabytes and the field in bytes: 32 shifted left by 20 bits is 33554432,
    // and the file's 2 below becomes 2097152.
    EXPECT_EQ(fromDefaults.maxUncompressedBytes, 32u << 20);
    EXPECT_EQ(fromDefaults.preferenceKey, "_secured_");

    const auto file = dir_ / "settings.json";
    {
        // The inner scope closes the stream, so the JSON is completely written before it is
        // loaded.
        std::ofstream out(file);
        out << R"({"storage": {"key1": ")" << KeyMaterial()
            << R"(", "key2": "OtherMask!", "compressed": false, "encrypted": false,
                 "saveOnQuit": false, "backupSlots": 3, "maxSizeMegabytes": 2,
                 "preferenceKey": "_arena_"}})";
    }
    const SecureStorage fromFile = SecureStorage::FromSettings(Quillmere::Settings::Load(file));
    EXPECT_EQ(fromFile.key1, KeyMaterial());
    EXPECT_EQ(fromFile.key2, "OtherMask!");
    EXPECT_FALSE(fromFile.compressed);
    EXPECT_FALSE(fromFile.encrypted);
    EXPECT_FALSE(fromFile.saveOnQuit);
    EXPECT_EQ(fromFile.backupSlots, 3);
    EXPECT_EQ(fromFile.maxUncompressedBytes, 2u << 20);
    EXPECT_EQ(fromFile.preferenceKey, "_arena_");
}

}  // namespace
