#pragma once
// The preferences game code reads and writes: one process-wide store in the app's data
// directory (Application::persistentDataPath() + "/prefs.sqlite3"), opened on first use and
// saved when the app quits. Changing the data directory while running saves the open store to
// its old place first, then later calls use the file at the new place.

#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits the changes since the last Save; false (and logged) when they could not be written.
    static bool Save();

    // Saves and closes the store; the next call opens it again. False (and logged) when the last
    // changes could not be written: they are lost.
    static bool Close();
    // Closes the store without saving: what was not saved yet is dropped, so that a failed write
    // cannot land later, after the caller has reported it.
    static void Discard();

    // The store at the current data path, opened if needed.
    static PrefsStore& store();
};

}  // namespace engine
