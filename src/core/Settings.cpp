/*
 * Turns a JSON settings file into typed values checked against a schema, and answers typed reads
 * from them. Load reads the file and Parse checks each section, key and value, throwing
 * SettingsError at the first fault. values_ holds just what the file set, under "section.key", so
 * a missing entry means that the default applies. The getters first confirm that the schema
 * declares the key with the type asked for, then look up the value. Faults in the user's file
 * raise SettingsError, while a wrong call from the program raises std::logic_error.
 */
#include "src/core/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace Quillmere {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kAppFolder = "quillmere-arena";
constexpr const char* kFileName = "settings.json";

std::string ReadAll(const fs::path& file, const std::string& name) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before ec, because status may set ec for a missing file as well, and this message is
    // the clearer one.
    if (status.type() == fs::file_type::not_found) throw SettingsError(name + ": no such file");
    if (ec) throw SettingsError(name + ": cannot be read: " + ec.message());
    // On POSIX systems a folder can be opened as a stream and fails only when read, so it is
    // caught here with its own message.
    if (fs::is_directory(status)) throw SettingsError(name + ": is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(name + ": cannot be read: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no error here: it sets a fail flag on text, not on in, and the empty string
    // is then rejected by Parse as invalid JSON.
    if (in.bad()) throw SettingsError(name + ": cannot be read: " + std::strerror(errno));
    return text.str();
}

// The parser reports the byte after the one it stopped at; users count lines from 1 and columns
// in characters, so UTF-8 continuation bytes do not move the column.
std::string Position(const std::string& text, std::size_t byte) {
    // With "{", a newline, two spaces and a stray x, the parser stops at byte 5. end is 4, so the
    // loop passes the brace, the newline and both spaces and gives 2:3, the place of the x. The
    // test for 0 keeps the unsigned subtraction from wrapping.
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            // A two-byte character such as 0xC3 0xA9 counts once: 0xC3 masks to 0xC0 and moves the
            // column, 0xA9 masks to 0x80 and does not.
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's explanation without its own prefix and position. What it last read is dropped:
// that is the file's text, and it may be part of a secret.
std::string ParserExplanation(const std::string& what) {
    std::string detail = what;
    const std::size_t start = what.find("parse error");
    if (start != std::string::npos) {
        const std::size_t colon = what.find(": ", start);
        if (colon != std::string::npos) detail = what.substr(colon + 2);
    }
    const std::size_t lastRead = detail.find("; last read:");
    if (lastRead != std::string::npos) detail.erase(lastRead);
    return detail;
}

// What a JSON value is, for messages that must not show the value itself.
std::string Kind(const json& value) {
    switch (value.type()) {
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "a list";
        case json::value_t::string:
            return "text";
        case json::value_t::boolean:
            return "true or false";
        case json::value_t::null:
            return "null";
        // Signed, unsigned and floating-point numbers are separate types in the parser and all end
        // here.
        default:
            return "a number";
    }
}

std::string Shown(const json& value) {
    // Objects and lists are named rather than written out, which keeps messages short. Text is
    // dumped with its quotes, so a quoted "8" can be told from the number 8.
    return value.is_structured() ? Kind(value) : value.dump();
}

// Has three outcomes: a value; no value with the flag off, when the JSON is of the wrong kind; no
// value with the flag on, when it is a number that the type cannot hold.
struct Conversion {
    std::optional<SettingValue> value;
    bool beyondTypeLimits = false;
};

Conversion Convert(const SettingKey& key, const json& value) {
    switch (key.type) {
        case SettingType::Bool:
            if (value.is_boolean()) return {value.get<bool>()};
            return {};
        case SettingType::Int: {
            if (!value.is_number()) return {};
            const double number = value.get<double>();
            // A float without a fraction is accepted as an integer: 3.0 becomes 3, while 3.5 is
            // refused as the wrong kind.
            if (value.is_number_float() && number != std::trunc(number)) return {};
            // Must precede the cast, since converting a double outside the range of int is
            // undefined. 3000000000 exceeds INT_MAX, 2147483647, and is reported as beyond the
            // limits.
            if (number < INT_MIN || number > INT_MAX) return {std::nullopt, true};
            return {static_cast<int>(number)};
        }
        case SettingType::Float: {
            if (!value.is_number()) return {};
            const double number = value.get<double>();
            // Tested on the double before narrowing: 1e39 is above FLT_MAX, about 3.4e38, and is
            // refused, while 0.1 passes and loses some precision as a float.
            if (std::fabs(number) > FLT_MAX) return {std::nullopt, true};
            return {static_cast<float>(number)};
        }
        case SettingType::String:
            if (value.is_string()) return {value.get<std::string>()};
            return {};
    }
    return {};
}

const char* Accessor(SettingType type, bool secret) {
    // Checked before the type, because a secret is declared as String but GetString refuses it.
    if (secret) return "GetSecret";
    switch (type) {
        case SettingType::Bool:
            return "GetBool";
        case SettingType::Int:
            return "GetInt";
        case SettingType::Float:
            return "GetFloat";
        case SettingType::String:
            return "GetString";
    }
    return "?";
}

}  // namespace

Settings Settings::Load(const fs::path& file, const SettingsSchema& schema) {
    return Parse(ReadAll(file, file.string()), file, schema);
}

Settings Settings::Parse(const std::string& text, const fs::path& file,
                         const SettingsSchema& schema) {
    const std::string name = file.string();
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw SettingsError(name + ":" + Position(text, e.byte) +
                            ": not valid JSON: " + ParserExplanation(e.what()));
    }
    if (!root.is_object()) {
        throw SettingsError(name + ": must be a JSON object of sections, not " + Kind(root));
    }

    Settings settings(schema);
    settings.file_ = file;
    // The parser's default object type sorts its names and keeps the last value of a repeated one.
    // With several faults, the one reported is therefore the first by name, not the first in the
    // file.
    for (const auto& [sectionName, keys] : root.items()) {
        const SettingsSection* section = schema.FindSection(sectionName);
        if (!section) throw SettingsError(name + ": unknown section '" + sectionName + "'");
        if (!keys.is_object()) {
            throw SettingsError(name + ": section '" + sectionName +
                                "' must be an object of keys, not " + Kind(keys));
        }
        for (const auto& [keyName, value] : keys.items()) {
            const std::string where = sectionName + "." + keyName;
            const SettingKey* key = section->Find(keyName);
            if (!key) throw SettingsError(name + ": unknown key '" + where + "'");
            const Conversion converted = Convert(*key, value);
            // Two separate gates: Convert checks the JSON kind and the limits of the C++ type,
            // Accepts the key's own rule. Either failure ends the load, so no partly filled
            // Settings is returned.
            if (!converted.value || !key->Accepts(*converted.value)) {
                std::string message = name + ": '" + where + "' must be " +
                                      key->Requirement(converted.beyondTypeLimits);
                // The rejected value is left out for a secret, since error messages may end up in
                // logs.
                if (!key->secret) message += ", not " + Shown(value);
                throw SettingsError(message);
            }
            settings.values_.emplace(where, *converted.value);
        }
    }
    return settings;
}

Settings Settings::LoadOrDefaults(std::optional<fs::path> explicitFile,
                                  const SettingsSchema& schema) {
    // A file named by the caller has to exist, or Load throws; only the default file may be
    // absent.
    if (explicitFile) return Load(*explicitFile, schema);
    const std::optional<fs::path> file = DefaultFile();
    if (!file) return Defaults(schema);
    std::error_code ec;
    // Only a missing file gives the defaults. One that exists but cannot be read goes on to Load,
    // which reports it instead of silently ignoring the user's settings.
    if (fs::status(*file, ec).type() == fs::file_type::not_found) return Defaults(schema);
    return Load(*file, schema);
}

Settings Settings::Defaults(const SettingsSchema& schema) {
    return Settings(schema);
}

std::optional<fs::path> Settings::DefaultFile() {
    // XDG says a relative XDG_CONFIG_HOME is to be ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A value of /x gives /x/quillmere-arena/settings.json. If the variable is unset, empty or
    // relative, HOME decides: /home/u gives /home/u/.config/quillmere-arena/settings.json.
    if (config && *config && fs::path(config).is_absolute()) {
        return fs::path(config) / kAppFolder / kFileName;
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / kAppFolder / kFileName;
    return std::nullopt;
}

bool Settings::GetBool(std::string_view section, std::string_view key) const {
    // Declared runs before std::get, so asking for the wrong type fails with a message that names
    // the right getter rather than with a bare variant error. The other typed getters work the
    // same way.
    const SettingKey& k = Declared(section, key, SettingType::Bool, false, "GetBool");
    return std::get<bool>(Effective(section, k));
}

int Settings::GetInt(std::string_view section, std::string_view key) const {
    const SettingKey& k = Declared(section, key, SettingType::Int, false, "GetInt");
    return std::get<int>(Effective(section, k));
}

float Settings::GetFloat(std::string_view section, std::string_view key) const {
    const SettingKey& k = Declared(section, key, SettingType::Float, false, "GetFloat");
    return std::get<float>(Effective(section, k));
}

std::string Settings::GetString(std::string_view section, std::string_view key) const {
    const SettingKey& k = Declared(section, key, SettingType::String, false, "GetString");
    return std::get<std::string>(Effective(section, k));
}

std::optional<std::string> Settings::GetSecret(std::string_view section,
                                               std::string_view key) const {
    Declared(section, key, SettingType::String, true, "GetSecret");
    // Uses Set and not Effective, so a default in the schema is not returned: nullopt means that
    // the file did not set the secret.
    const SettingValue* value = Set(section, key);
    if (!value) return std::nullopt;
    return std::get<std::string>(*value);
}

std::string Settings::Describe() const {
    std::string text = file_ ? "Settings from " + file_->string() + ":\n"
                             : std::string("Settings (no settings file, all defaults):\n");
    // Walks the schema, not values_, so keys that the file leaves out are listed too. A key that
    // the file sets to its default value is not marked as default.
    for (const SettingsSection& section : schema_.sections()) {
        for (const SettingKey& key : section.keys) {
            const SettingValue* value = Set(section.name, key.name);
            text += "  " + section.name + "." + key.name + " = ";
            if (key.secret) {
                text += value ? "(set)" : "(not set)";
            } else {
                text += FormatSettingValue(Effective(section.name, key));
                if (!value) text += " (default)";
            }
            text += "\n";
        }
    }
    return text;
}

const SettingKey& Settings::Declared(std::string_view section, std::string_view key,
                                     SettingType type, bool secret, const char* accessor) const {
    const std::string where = std::string(section) + "." + std::string(key);
    const SettingKey* k = schema_.Find(section, key);
    if (!k) {
        throw std::logic_error(std::string("Settings::") + accessor + ": no setting '" + where +
                               "' is declared (its section must be declared before the settings "
                               "are loaded)");
    }
    // Secrecy must match as well as type, so a secret cannot be read through GetString, nor an
    // ordinary text through GetSecret.
    if (k->type != type || k->secret != secret) {
        throw std::logic_error(std::string("Settings::") + accessor + ": '" + where + "' is " +
                               (k->secret ? std::string("a secret")
                                          : std::string("of type ") + SettingTypeName(k->type)) +
                               "; read it with " + Accessor(k->type, k->secret));
    }
    return *k;
}

const SettingValue* Settings::Set(std::string_view section, std::string_view key) const {
    const std::string where = std::string(section) + "." + std::string(key);
    const auto it = values_.find(where);
    // The pointer refers into values_ and is good only while this Settings object lives.
    return it == values_.end() ? nullptr : &it->second;
}

const SettingValue& Settings::Effective(std::string_view section, const SettingKey& key) const {
    if (const SettingValue* value = Set(section, key.name)) return *value;
    // Needs a default to be present: a key that the file may leave out must have one in the schema
    // before it is read this way.
    return *key.defaultValue;
}

}  // namespace Quillmere
