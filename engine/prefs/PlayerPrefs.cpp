/*
 * Gives game code a process-wide PrefsStore that opens itself on first use. The calls that read,
 * write or save go through store(), which compares the current data directory with the one the
 * open store belongs to and swaps stores when they differ. Close and Discard work on the shared
 * slot directly, so that neither opens a store just to close it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/core/Application.h"

namespace engine {
namespace {

struct SharedPrefs {
    std::unique_ptr<PrefsStore> store;
    std::string dataPath;  // the data directory the store was opened for
    bool listensForQuit = false;
};

SharedPrefs& Shared() {
    static SharedPrefs shared;
    return shared;
}

void SaveOnQuit() {
    // Looks at the slot and not at store(), so quitting neither opens a store nor switches to
    // another directory.
    if (Shared().store) Shared().store->Save();
}

}  // namespace

// The reference holds until the data directory changes or the store is closed, so callers should
// fetch it anew rather than keep it.
PrefsStore& PlayerPrefs::store() {
    SharedPrefs& s = Shared();
    const std::string& dataPath = Application::persistentDataPath();
    if (s.store && s.dataPath == dataPath) return *s.store;

    // The unsaved changes were made while the old directory was current: they belong there, and
    // dropping them silently would lose progress.
    if (s.store) s.store->Save();
    // The old connection is closed before the new one opens; a plain assignment would have both
    // open for a moment.
    s.store.reset();
    s.store = std::make_unique<PrefsStore>(dataPath + "/prefs.sqlite3");
    s.dataPath = dataPath;
    // The listener outlives Close, so reopening must not add it a second time.
    if (!s.listensForQuit) {
        Application::quitting().AddListener(&SaveOnQuit);
        s.listensForQuit = true;
    }
    return *s.store;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return store().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return store().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    store().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    store().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    store().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return store().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    store().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    store().DeleteAll();
}

bool PlayerPrefs::Save() {
    return store().Save();
}

bool PlayerPrefs::Close() {
    SharedPrefs& s = Shared();
    if (!s.store) return true;
    const bool saved = s.store->Save();
    Discard();
    return saved;
}

// PrefsStore's destructor does not save, which is what makes dropping the object drop its unsaved
// changes.
void PlayerPrefs::Discard() {
    SharedPrefs& s = Shared();
    s.store.reset();
    s.dataPath.clear();
}

}  // namespace engine
