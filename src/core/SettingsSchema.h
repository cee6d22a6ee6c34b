#pragma once
// What the settings file may hold: sections of typed keys, each with a default (secrets have
// none), an optional rule on its value, a one-line description and a secret flag. The app's
// schema is `SettingsSchema::Global()`; it starts with the framework's own sections, and a
// subsystem adds its section in one call during start-up, before the settings are loaded:
//
//     SettingsSchema::Section("analytics")
//         .String("environment", "dev", "Which analytics environment events go to.")
//         .Bool("enabled", true, "Whether events are sent at all.");
//
// Declarations are checked when they are made: a duplicate, a bad name or a default that breaks
// its own rule is a programmer error (std::logic_error).

#include <cfloat>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quillmere {

enum class SettingType { Bool, Int, Float, String };

using SettingValue = std::variant<bool, int, float, std::string>;

// "bool", "int", "float" or "string": the names the documentation uses.
const char* SettingTypeName(SettingType type);

// A value as a user would write it in the file: text in JSON quotes, floats in their shortest
// exact form.
std::string FormatSettingValue(const SettingValue& value);

struct IntRule {
    int min = INT_MIN;
    int max = INT_MAX;

    static IntRule AtLeast(int low) { return {low, INT_MAX}; }
    static IntRule Between(int low, int high) { return {low, high}; }
};

struct FloatRule {
    float min = -FLT_MAX;
    float max = FLT_MAX;
    bool minExclusive = false;

    static FloatRule Above(float low, float high = FLT_MAX) { return {low, high, true}; }
    static FloatRule AtLeast(float low) { return {low, FLT_MAX, false}; }
    static FloatRule AtMost(float high) { return {-FLT_MAX, high, false}; }
    static FloatRule Between(float low, float high) { return {low, high, false}; }
};

struct TextRule {
    bool nonEmpty = false;
    bool noWhitespace = false;
    // Only the printable ASCII characters, space to '~'.
    bool printableAscii = false;
    std::size_t maxLength = 0;  // in characters; 0: no limit
    // Standard base64 (padded, on one line) of at least this many bytes; 0: any text.
    std::size_t base64MinBytes = 0;
};

struct SettingKey {
    std::string name;
    SettingType type = SettingType::String;
    std::optional<SettingValue> defaultValue;  // empty only for secrets
    std::string description;
    bool secret = false;
    IntRule intRule;
    FloatRule floatRule;
    TextRule textRule;

    // Whether a value of the key's type keeps the key's rule.
    bool Accepts(const SettingValue& value) const;

    // What a value must be, as the end of "'clock.port' must be …": "a whole number from 1 to
    // 65535". `withTypeLimits` names both limits even where the rule leaves one open, for a value
    // that lies beyond what the type can hold.
    std::string Requirement(bool withTypeLimits = false) const;
};

struct SettingsSection {
    std::string name;
    std::vector<SettingKey> keys;

    const SettingKey* Find(std::string_view key) const;
};

class SettingsSchema;

// Adds keys to one section of a schema; every call returns the builder for the next key.
class SettingsSectionBuilder {
public:
    SettingsSectionBuilder(SettingsSchema& schema, std::size_t section)
        : schema_(&schema), section_(section) {}

    SettingsSectionBuilder& Bool(std::string key, bool defaultValue, std::string description);
    SettingsSectionBuilder& Int(std::string key, int defaultValue, std::string description,
                                IntRule rule = {});
    SettingsSectionBuilder& Float(std::string key, float defaultValue, std::string description,
                                  FloatRule rule = {});
    SettingsSectionBuilder& String(std::string key, std::string defaultValue,
                                   std::string description, TextRule rule = {});
    // A text value with no default, read only through Settings::GetSecret and never shown.
    SettingsSectionBuilder& Secret(std::string key, std::string description, TextRule rule = {});

private:
    SettingsSectionBuilder& Add(SettingKey key);

    SettingsSchema* schema_;
    std::size_t section_;
};

class SettingsSchema {
public:
    // The app's schema: the framework's sections, and those subsystems add at start-up.
    static SettingsSchema& Global();
    // Adds a section to the app's schema.
    static SettingsSectionBuilder Section(std::string name);

    // A schema with only the framework's own sections.
    static SettingsSchema BuiltIn();

    SettingsSectionBuilder AddSection(std::string name);

    const std::vector<SettingsSection>& sections() const { return sections_; }
    const SettingsSection* FindSection(std::string_view name) const;
    const SettingKey* Find(std::string_view section, std::string_view key) const;

private:
    friend class SettingsSectionBuilder;

    std::vector<SettingsSection> sections_;
};

}  // namespace Quillmere
