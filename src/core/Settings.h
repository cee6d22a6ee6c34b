#pragma once
// The app's settings: the values of the settings file, checked against the schema once when the
// file is loaded, with the schema's defaults for every key the file leaves out.
//
// The file is a JSON object of sections, each an object of keys. It lives at
// $XDG_CONFIG_HOME/quillmere-arena/settings.json (or ~/.config/quillmere-arena/settings.json)
// unless the user names another. Anything wrong with it is a SettingsError written for the user;
// asking for a key the schema does not declare, or with the wrong type, is a programmer error.
// Secret values are read only through GetSecret and appear in no message and no description.

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "src/core/SettingsSchema.h"

namespace Quillmere {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    // Reads the file; a missing file is an error.
    static Settings Load(const std::filesystem::path& file,
                         const SettingsSchema& schema = SettingsSchema::Global());
    // Checks the text of a settings file as Load would, naming `file` in its messages; for a tool
    // that checks what it is about to write before it replaces the file.
    static Settings Parse(const std::string& text, const std::filesystem::path& file,
                          const SettingsSchema& schema = SettingsSchema::Global());
    // Reads the file the user named, or else the one at the default location, where a missing
    // file means every key keeps its default.
    static Settings LoadOrDefaults(std::optional<std::filesystem::path> explicitFile,
                                   const SettingsSchema& schema = SettingsSchema::Global());
    // Every key at its default and no secret set.
    static Settings Defaults(const SettingsSchema& schema = SettingsSchema::Global());

    // The default location, or nothing when neither XDG_CONFIG_HOME nor HOME says where it is.
    static std::optional<std::filesystem::path> DefaultFile();

    bool GetBool(std::string_view section, std::string_view key) const;
    int GetInt(std::string_view section, std::string_view key) const;
    float GetFloat(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key) const;
    // Absent when the file does not set the secret.
    std::optional<std::string> GetSecret(std::string_view section, std::string_view key) const;

    // The file the values were read from; empty when every value is a default.
    const std::optional<std::filesystem::path>& file() const { return file_; }

    // One line per key, "section.key = value", marking defaults; secrets read "(set)" or
    // "(not set)".
    std::string Describe() const;

private:
    explicit Settings(SettingsSchema schema) : schema_(std::move(schema)) {}

    const SettingKey& Declared(std::string_view section, std::string_view key, SettingType type,
                               bool secret, const char* accessor) const;
    const SettingValue* Set(std::string_view section, std::string_view key) const;
    const SettingValue& Effective(std::string_view section, const SettingKey& key) const;

    SettingsSchema schema_;
    // The values the file sets, by "section.key".
    std::map<std::string, SettingValue, std::less<>> values_;
    std::optional<std::filesystem::path> file_;
};

}  // namespace Quillmere
