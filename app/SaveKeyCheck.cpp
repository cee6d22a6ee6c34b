/*
 * Decides whether the app may go on to open the save store, by setting the key material in the
 * settings against what the data folder already holds. CheckSaveKey does the deciding: it asks
 * SaveDataExists whether a new key would leave earlier saves unreadable, and KeyMaterialMakesAKey
 * whether material that is present can be used. The caller's settings are replaced only after new
 * material has been written to the file. Each refusal puts its reason on stderr and returns false.
 */
#include "app/SaveKeyCheck.h"

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/KeyMaterialFile.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/SaveSlots.h"
#include "src/persistence/SecureStorage.h"

namespace arena {
namespace {

namespace fs = std::filesystem;
using Quillmere::Settings;

// Stays silent without a settings file, without storage.key1, or when stat fails. Mode 0640 has
// the group read bit and warns; 0600 has neither bit and passes. The start goes on either way.
void WarnIfReadableByOthers(const Settings& settings, const char* who) {
    if (!settings.file() || !settings.GetSecret("storage", "key1")) return;
    struct stat info {};
    if (::stat(settings.file()->c_str(), &info) != 0) return;
    if ((info.st_mode & (S_IRGRP | S_IROTH)) == 0) return;
    const std::string name = settings.file()->string();
    std::fprintf(stderr,
                 "%s: warning: %s holds the save key and other users can read it; "
                 "'chmod 600 %s' makes it private\n",
                 who, name.c_str(), name.c_str());
}

// The store's own refusal, as the boot would raise it, stays in the log; without a stack trace,
// which would only point into the start-up code.
void LogStoreRefusal(const Settings& settings) {
    Quillmere::SecureStorage storage = Quillmere::SecureStorage::FromSettings(settings);
    // Initialize is called for the exception it raises; the storage object is local and goes away
    // with this function. If nothing is thrown, nothing is logged.
    try {
        storage.Initialize();
    } catch (const std::exception& e) {
        using engine::Application;
        using engine::LogType;
        // The trace setting is shared by the whole application, so the old value is kept and put
        // back after this one message; otherwise later exceptions would be logged without a trace
        // too.
        const engine::StackTraceLogType kind =
            Application::GetStackTraceLogType(LogType::Exception);
        Application::SetStackTraceLogType(LogType::Exception, engine::StackTraceLogType::None);
        engine::Debug::LogException(e);
        Application::SetStackTraceLogType(LogType::Exception, kind);
    }
}

// Folds both ways LoadData can turn the material down, a false result and an exception, into
// false, so that CheckSaveKey can answer with its own message.
bool KeyMaterialMakesAKey(const Quillmere::SecureStorage& storage) {
    Quillmere::AESEncryption aes;
    try {
        return aes.LoadData(storage.key1, storage.key2);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool SaveDataExists(const Settings& settings) {
    const Quillmere::SecureStorage storage = Quillmere::SecureStorage::FromSettings(settings);
    const fs::path folder = engine::Application::persistentDataPath();
    // With an error code a missing folder does not throw: exists returns false, and the directory
    // iterator starts at its end, so the loop below runs zero times.
    std::error_code ec;
    // Opening the preferences would create them; a folder without them holds no slot.
    if (fs::exists(folder / "prefs.sqlite3", ec)) {
        // Presence is what counts, not whether the slot can be read: an unreadable slot must still
        // keep CheckSaveKey from making a new key.
        if (engine::PlayerPrefs::HasKey(storage.preferenceKey) ||
            engine::PlayerPrefs::HasKey(storage.preferenceKey +
                                        std::string(Quillmere::SecureStorage::SLOT_KEY))) {
            return true;
        }
    }
    // extension() returns the suffix with its dot, so the search pattern drops its first character
    // to compare equal: a pattern like '*.abc' would become '.abc'.
    const std::string extension(Quillmere::SaveSlots::SearchFormat.substr(1));
    for (const fs::directory_entry& entry :
         fs::directory_iterator(Quillmere::SaveSlots::StorageLocation(), ec)) {
        if (entry.path().extension() == extension) return true;
    }
    return false;
}

bool CheckSaveKey(Settings& settings, IfNoKey ifNoKey, const char* who) {
    WarnIfReadableByOthers(settings, who);
    const Quillmere::SecureStorage storage = Quillmere::SecureStorage::FromSettings(settings);
    // Without encryption no key is needed, so missing or unusable material does not stop the
    // start.
    if (!storage.encrypted) return true;

    const std::optional<fs::path> file =
        settings.file() ? settings.file() : Settings::DefaultFile();
    const std::string fileName = file ? file->string() : std::string("the settings file");
    const std::string folder = engine::Application::persistentDataPath();

    if (!settings.GetSecret("storage", "key1")) {
        // Asked before ifNoKey is looked at, so that even MakeOne cannot put new key material in
        // place while saves made with the old one exist.
        if (SaveDataExists(settings)) {
            LogStoreRefusal(settings);
            std::fprintf(stderr,
                         "%s: the saves in '%s' are encrypted, and %s holds no key material for "
                         "them (storage.key1). Restore that file from your backup, or run 'arena "
                         "keygen' to start over with new key material (the saves made with the "
                         "lost key stay unreadable).\n",
                         who, folder.c_str(), fileName.c_str());
            return false;
        }
        if (ifNoKey == IfNoKey::Refuse) {
            std::fprintf(stderr,
                         "%s: %s holds no key material (storage.key1), and saves cannot be read "
                         "or written without it; 'arena keygen' makes it\n",
                         who, fileName.c_str());
            return false;
        }
        if (!file) {
            std::fprintf(stderr,
                         "%s: the save data needs key material, and there is no settings file "
                         "to keep it in (no home folder); give one with --settings FILE\n",
                         who);
            return false;
        }
        std::string error;
        if (!WriteNewKeyMaterial(*file, error)) {
            std::fprintf(stderr, "%s: cannot store new key material for the save data: %s\n", who,
                         error.c_str());
            return false;
        }
        // Read back so that the caller's settings hold the new key. The storage object above was
        // built from the old settings and must not be used for the new key.
        settings = Settings::Load(*file);
        std::fprintf(stderr,
                     "%s: made new key material for the save data and wrote it to %s; keep a "
                     "copy of that file, the saves cannot be read without it\n",
                     who, fileName.c_str());
        return true;
    }

    // Material that is present but unusable is not replaced here, even with MakeOne. Existing
    // saves only change the advice: 'keygen --force' is suggested just when there are none to
    // lose.
    if (!KeyMaterialMakesAKey(storage)) {
        if (SaveDataExists(settings)) {
            std::fprintf(stderr,
                         "%s: the key material in %s (storage.key1 with storage.key2) does not "
                         "make a key, so the saves in '%s' cannot be read; restore that file from "
                         "your backup\n",
                         who, fileName.c_str(), folder.c_str());
        } else {
            std::fprintf(stderr,
                         "%s: the key material in %s (storage.key1 with storage.key2) does not "
                         "make a key; restore that file from your backup, or make new key "
                         "material with 'arena keygen --force'\n",
                         who, fileName.c_str());
        }
        return false;
    }
    return true;
}

}  // namespace arena
