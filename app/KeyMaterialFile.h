#pragma once
// The save key in the settings file: `storage.key1` (the key material) and `storage.key2` (the
// mask it is combined with), as `arena keygen` and a first run write them.

#include <filesystem>
#include <string>

namespace arena {

// Whether the file sets `storage.key1` at all, whatever its value: key material someone may still
// need. False for a missing file and for one that is not a JSON object.
bool SettingsFileSetsKey(const std::filesystem::path& file);

// Puts new key material into the settings file, keeping everything else in it, and creates the
// file (and its folder) when there is none. The new text is checked as the app will read it before
// it replaces the file, readable by its owner only. False with the reason, worded for the user.
bool WriteNewKeyMaterial(const std::filesystem::path& file, std::string& error);

}  // namespace arena
