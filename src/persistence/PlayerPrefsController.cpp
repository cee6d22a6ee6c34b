/*
 * Hands each call to the engine's preferences with the caller's key unchanged, and keeps no state
 * of its own.
 */
#include "src/persistence/PlayerPrefsController.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Quillmere {

bool PlayerPrefsController::Save(bool) {
    return engine::PlayerPrefs::Save();
}

int PlayerPrefsController::GetInt(std::string_view key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

std::string PlayerPrefsController::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

bool PlayerPrefsController::HasKey(std::string_view key) {
    return engine::PlayerPrefs::HasKey(key);
}

// Neither setter calls Save, so a caller that wants the value committed has to call it afterwards.
void PlayerPrefsController::SetInt(std::string_view key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}

void PlayerPrefsController::SetString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(key, value);
}

}  // namespace Quillmere
