/*
 * Builds the table of permitted settings and judges values against it. Global makes the app's
 * schema on first use: it takes the framework sections from BuiltIn and adds the analytics, window
 * and debug sections. Each declaration goes through a SettingsSectionBuilder, whose typed methods
 * fill a SettingKey and hand it to Add, which checks it and appends it to its section. Accepts and
 * Requirement read the same rules, one to test a value and the other to word the message, so a new
 * rule needs both. Lookups return pointers into the vectors, which further declarations can
 * invalidate.
 */
#include "src/core/SettingsSchema.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

namespace Quillmere {
namespace {

// Without a precision argument, std::to_chars writes the shortest digits that read back as the
// same float, so 0.1f gives "0.1"; 32 characters hold any such result.
std::string FormatFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

template <typename T>
std::string FormatNumber(T value) {
    // Floats take their own path because std::to_string would print six decimals, "60.000000"
    // instead of "60".
    if constexpr (std::is_same_v<T, float>) {
        return FormatFloat(value);
    } else {
        return std::to_string(value);
    }
}

// " from 1 to 65535", " of 0 or more", " greater than 0", or nothing for an open range.
template <typename T>
std::string DescribeBounds(T low, T high, bool lowExclusive, bool lowOpen, bool highOpen) {
    // The open ends are tested first, so a limit of an open side is never printed. For example,
    // Above(0, 60) has both ends closed and gives " greater than 0 and at most 60".
    if (lowOpen && highOpen) return "";
    if (highOpen) {
        return lowExclusive ? " greater than " + FormatNumber(low)
                            : " of " + FormatNumber(low) + " or more";
    }
    if (lowOpen) return " of " + FormatNumber(high) + " or less";
    if (lowExclusive)
        return " greater than " + FormatNumber(low) + " and at most " + FormatNumber(high);
    return " from " + FormatNumber(low) + " to " + FormatNumber(high);
}

// The cast matters: std::isspace is undefined for negative values, which a signed char holds for
// bytes above 127.
bool HasWhitespace(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// Bytes of non-ASCII text fail whether char is signed or not: they are either negative, below ' ',
// or above '~'. Empty text passes, so a key that must have content also needs nonEmpty.
bool IsPrintableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// '=' is left out on purpose, so that padding anywhere but at the end makes Base64Bytes reject the
// text.
bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// The number of bytes standard base64 text stands for, or nothing when it is not such text.
std::optional<std::size_t> Base64Bytes(const std::string& text) {
    // Besides being part of the format, this guarantees at least four characters, which keeps the
    // index in the padding loop in range.
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // At most two '=' count as padding; a third stays in the part checked below and fails there.
    while (padding < 2 && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding),
                     IsBase64Character)) {
        return std::nullopt;
    }
    // Every four characters stand for three bytes, less one per '='. So 68 characters ending in
    // "==" give 68 / 4 * 3 - 2 = 49 bytes.
    return text.size() / 4 * 3 - padding;
}

// A name cannot contain a dot, so the joined form "section.key", by which Settings stores its
// values, stands for exactly one pair.
bool IsValidName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

// Leaves the rules at their open defaults and the secret flag off; the builder methods set those
// on the returned key before passing it to Add.
SettingKey MakeKey(std::string name, SettingType type, std::optional<SettingValue> defaultValue,
                   std::string description) {
    SettingKey key;
    key.name = std::move(name);
    key.type = type;
    key.defaultValue = std::move(defaultValue);
    key.description = std::move(description);
    return key;
}

// Limits that keep a mistyped value from turning into a stalled clock, a save that never comes or
// arithmetic that overflows; generous beyond any sensible setting.
constexpr int kSecondsPerDay = 86'400;
constexpr float kSecondsPerMinute = 60.0f;
// Key material is the base64 of "base64(key)|base64(iv)": with the smallest key (16 bytes) and
// the IV (16 bytes) that is 24 + 1 + 24 bytes.
constexpr std::size_t kSmallestKeyMaterial = 49;

// Each chain works on the temporary builder that AddSection returns, which lives until the end of
// its statement.
void DeclareFrameworkSections(SettingsSchema& schema) {
    schema.AddSection("app").String(
        "identifier", "com.quillmere.arena",
        "The app's dot-separated bundle identifier; the developer log derives its product tag "
        "from it.",
        TextRule{.nonEmpty = true, .noWhitespace = true});
    schema.AddSection("clock")
        .String("server", "pool.ntp.org", "Host name of the time server the network clock asks.")
        .Int("port", 123, "UDP port of the time server.", IntRule::Between(1, 65535))
        .Int("maxRetry", 3,
             "How many times a time request is sent in all before it counts as failed; 0 sends "
             "none.",
             IntRule::Between(0, 10))
        .Float("timeoutSeconds", 5.0f, "Seconds to wait for the server's reply to a request.",
               FloatRule::Above(0.0f, kSecondsPerMinute))
        .Int("refreshIntervalSeconds", 64,
             "Seconds from the end of one time request, answered or not, to the next.",
             IntRule::Between(1, kSecondsPerDay));
    // There is no lower limit, since 0 and negative values are accepted as ways to switch
    // auto-save off.
    schema.AddSection("save").Float(
        "autoSaveInterval", 120.0f,
        "Seconds between automatic saves of the game; 1 or less switches auto-save off.",
        FloatRule::AtMost(static_cast<float>(kSecondsPerDay)));
    // The two secrets have no default, so nothing here is checked against their rules until a
    // value is passed to Accepts. A base64 minimum also rules out empty text, which is why key1
    // does not set nonEmpty.
    schema.AddSection("storage")
        .Secret("key1", "The app key that encrypts the save storage, as base64 text.",
                TextRule{.base64MinBytes = kSmallestKeyMaterial})
        .Secret("key2", "The mask text used together with the app key.",
                TextRule{.nonEmpty = true, .printableAscii = true, .maxLength = 256})
        .Bool("compressed", true, "Whether the save storage is compressed.")
        .Bool("encrypted", true, "Whether the save storage is encrypted with the two keys.")
        .Bool("saveOnQuit", true, "Whether the game is saved when the app quits.")
        // Every slot is a whole copy of the save, written in turn.
        .Int("backupSlots", 1, "How many earlier copies of the save storage are kept.",
             IntRule::Between(0, 10))
        .Int("maxSizeMegabytes", 32,
             "The largest size of the save storage before compression, in megabytes; a stored "
             "save that would unpack to more is refused.",
             IntRule::Between(1, 1024))
        .String("preferenceKey", "_secured_",
                "The preferences key under which the save storage is kept.",
                TextRule{.nonEmpty = true});
}

// The analytics client's section belongs to the app's schema, not to the framework's built-in one.
void DeclareAnalyticsSection(SettingsSchema& schema) {
    // The empty default is a meaningful value, so the rule bars whitespace without asking for
    // non-empty text.
    schema.AddSection("analytics")
        .String("collectUrl", "",
                "Where analytics events are posted in batches; empty keeps them queued on the "
                "device.",
                TextRule{.noWhitespace = true})
        .Int("maxQueuedEvents", 5000,
             "How many analytics events the device keeps at most; beyond that the oldest are "
             "dropped.",
             IntRule::Between(1, 1'000'000))
        .Float("uploadIntervalSeconds", 30.0f, "Seconds between two uploads of queued events.",
               FloatRule::Above(0.0f, static_cast<float>(kSecondsPerDay)));
}

// The app's window; a screen's own size and its last size need no setting.
void DeclareWindowSection(SettingsSchema& schema) {
    // The rule covers whitespace only; the WIDTHxHEIGHT form is left to the code that reads the
    // value.
    schema.AddSection("window")
        .String("size", "",
                "The window's size in screen points as WIDTHxHEIGHT, such as \"1080x1920\"; "
                "empty opens it at the size it had when the game last closed.",
                TextRule{.noWhitespace = true})
        .Bool("fullscreen", false, "Whether the game covers the whole screen.")
        .Int("samples", 4,
             "Samples per pixel of the window's anti-aliasing; 0 switches it off, which a slow "
             "device may need to keep its frame rate.",
             IntRule::Between(0, 16));
}

// Testers' tools are part of debug builds; a release build leaves them out unless its settings
// file asks for them.
#ifdef NDEBUG
constexpr bool kDebugToolsByDefault = false;
#else
constexpr bool kDebugToolsByDefault = true;
#endif

void DeclareDebugSection(SettingsSchema& schema) {
    schema.AddSection("debug").Bool(
        "optionsPanel", kDebugToolsByDefault,
        "Whether testers can open the debug options panel in the game (F1, or a four-finger "
        "tap held for a second).");
}

}  // namespace

// The switch has no default label, so compilers can warn when a new SettingType is not handled;
// the final return serves values outside the enumeration.
const char* SettingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return "bool";
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
        case SettingType::String:
            return "string";
    }
    return "?";
}

// Visits the variant with one overload per alternative. Dumping text through nlohmann::json adds
// the quotes and escapes, and throws if the text is not valid UTF-8. The function sees only the
// value, not the secret flag, so callers must keep secrets away from it.
std::string FormatSettingValue(const SettingValue& value) {
    struct Formatter {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FormatFloat(f); }
        std::string operator()(const std::string& s) const { return nlohmann::json(s).dump(); }
    };
    return std::visit(Formatter{}, value);
}

// The variant must already hold the key's own type, as nothing is converted: an int 5 is refused
// for a Float key, so a whole number has to be turned into a float first.
bool SettingKey::Accepts(const SettingValue& value) const {
    switch (type) {
        case SettingType::Bool:
            return std::holds_alternative<bool>(value);
        case SettingType::Int: {
            const int* i = std::get_if<int>(&value);
            return i && *i >= intRule.min && *i <= intRule.max;
        }
        case SettingType::Float: {
            const float* f = std::get_if<float>(&value);
            // Infinity exceeds even the open limit FLT_MAX and is refused here. NaN passes this
            // test but fails the comparison with the minimum below, so it is refused too.
            if (!f || *f > floatRule.max) return false;
            return floatRule.minExclusive ? *f > floatRule.min : *f >= floatRule.min;
        }
        case SettingType::String: {
            const std::string* s = std::get_if<std::string>(&value);
            if (!s) return false;
            if (textRule.nonEmpty && s->empty()) return false;
            if (textRule.noWhitespace && HasWhitespace(*s)) return false;
            if (textRule.printableAscii && !IsPrintableAscii(*s)) return false;
            // size() counts bytes, which equals the number of characters when the text is ASCII.
            if (textRule.maxLength > 0 && s->size() > textRule.maxLength) return false;
            if (textRule.base64MinBytes > 0) {
                const std::optional<std::size_t> bytes = Base64Bytes(*s);
                return bytes && *bytes >= textRule.base64MinBytes;
            }
            return true;
        }
    }
    return false;
}

// An end counts as open when its limit equals the type's own. An unrestricted Int key thus reads
// "a whole number", but with withTypeLimits "a whole number from -2147483648 to 2147483647", which
// tells the user why a larger number was refused.
std::string SettingKey::Requirement(bool withTypeLimits) const {
    switch (type) {
        case SettingType::Bool:
            return "true or false";
        case SettingType::Int:
            return "a whole number" + DescribeBounds(intRule.min, intRule.max, false,
                                                     !withTypeLimits && intRule.min == INT_MIN,
                                                     !withTypeLimits && intRule.max == INT_MAX);
        case SettingType::Float:
            return "a number" + DescribeBounds(floatRule.min, floatRule.max, floatRule.minExclusive,
                                               !withTypeLimits && floatRule.min == -FLT_MAX,
                                               !withTypeLimits && floatRule.max == FLT_MAX);
        case SettingType::String: {
            // The base64 rule is described alone, ahead of any other text rule on the key.
            if (textRule.base64MinBytes > 0)
                return "base64 text of at least " + std::to_string(textRule.base64MinBytes) +
                       " bytes";
            // The parts are joined in reading order; the rule of storage.key2 gives "non-empty
            // printable ASCII text of at most 256 characters".
            std::string text = textRule.nonEmpty ? "non-empty " : "";
            text += textRule.printableAscii ? "printable ASCII text" : "text";
            if (textRule.noWhitespace) text += " without whitespace";
            if (textRule.maxLength > 0)
                text += " of at most " + std::to_string(textRule.maxLength) + " characters";
            return text;
        }
    }
    return "";
}

// Compares names exactly, including case. The pointer refers into `keys` and can dangle once
// another key is added to the section.
const SettingKey* SettingsSection::Find(std::string_view key) const {
    for (const SettingKey& k : keys) {
        if (k.name == key) return &k;
    }
    return nullptr;
}

SettingsSectionBuilder& SettingsSectionBuilder::Bool(std::string key, bool defaultValue,
                                                     std::string description) {
    return Add(MakeKey(std::move(key), SettingType::Bool, defaultValue, std::move(description)));
}

// The rule has to be set before Add, because Add tests the default against it; the same holds for
// Float and String.
SettingsSectionBuilder& SettingsSectionBuilder::Int(std::string key, int defaultValue,
                                                    std::string description, IntRule rule) {
    SettingKey k = MakeKey(std::move(key), SettingType::Int, defaultValue, std::move(description));
    k.intRule = rule;
    return Add(std::move(k));
}

SettingsSectionBuilder& SettingsSectionBuilder::Float(std::string key, float defaultValue,
                                                      std::string description, FloatRule rule) {
    SettingKey k =
        MakeKey(std::move(key), SettingType::Float, defaultValue, std::move(description));
    k.floatRule = rule;
    return Add(std::move(k));
}

SettingsSectionBuilder& SettingsSectionBuilder::String(std::string key, std::string defaultValue,
                                                       std::string description, TextRule rule) {
    SettingKey k = MakeKey(std::move(key), SettingType::String, std::move(defaultValue),
                           std::move(description));
    k.textRule = rule;
    return Add(std::move(k));
}

// Passing no default makes Add skip its check of the default, and the secret flag marks the key
// for the accessors in Settings.
SettingsSectionBuilder& SettingsSectionBuilder::Secret(std::string key, std::string description,
                                                       TextRule rule) {
    SettingKey k =
        MakeKey(std::move(key), SettingType::String, std::nullopt, std::move(description));
    k.secret = true;
    k.textRule = rule;
    return Add(std::move(k));
}

// Looks the section up by index on each call, because adding another section may move the vector's
// elements and would leave a stored pointer dangling. All checks run before the append, so a key
// that throws leaves the section as it was.
SettingsSectionBuilder& SettingsSectionBuilder::Add(SettingKey key) {
    SettingsSection& section = schema_->sections_.at(section_);
    // Built before the key is moved into the section, for use in the messages.
    const std::string where = section.name + "." + key.name;
    if (!IsValidName(key.name)) {
        throw std::logic_error("SettingsSchema: key name '" + where +
                               "' must be letters, digits, '_' or '-'");
    }
    if (section.Find(key.name)) {
        throw std::logic_error("SettingsSchema: key '" + where + "' is declared twice");
    }
    // For instance, a default of 0 for clock.port would throw with "the default of 'clock.port' is
    // not a whole number from 1 to 65535".
    if (key.defaultValue && !key.Accepts(*key.defaultValue)) {
        throw std::logic_error("SettingsSchema: the default of '" + where + "' is not " +
                               key.Requirement());
    }
    section.keys.push_back(std::move(key));
    return *this;
}

// The static is initialised once, even with several threads calling, but later additions through
// the returned reference are not synchronised.
SettingsSchema& SettingsSchema::Global() {
    static SettingsSchema schema = [] {
        // The sections go into the local `app` through AddSection. Calling Section here instead
        // would re-enter Global while its static is still being initialised, which is undefined.
        SettingsSchema app = BuiltIn();
        DeclareAnalyticsSection(app);
        DeclareWindowSection(app);
        DeclareDebugSection(app);
        return app;
    }();
    return schema;
}

// Settings holds its schema by value, so a section added here does not reach Settings objects that
// already exist.
SettingsSectionBuilder SettingsSchema::Section(std::string name) {
    return Global().AddSection(std::move(name));
}

// Returns a fresh, independent schema on every call, so adding to it leaves Global unchanged.
SettingsSchema SettingsSchema::BuiltIn() {
    SettingsSchema schema;
    DeclareFrameworkSections(schema);
    return schema;
}

// The returned builder points at this schema object, so the schema must stay in place and alive
// while the builder is used.
SettingsSectionBuilder SettingsSchema::AddSection(std::string name) {
    if (!IsValidName(name)) {
        throw std::logic_error("SettingsSchema: section name '" + name +
                               "' must be letters, digits, '_' or '-'");
    }
    if (FindSection(name)) {
        throw std::logic_error("SettingsSchema: section '" + name + "' is declared twice");
    }
    sections_.push_back({std::move(name), {}});
    // The index is taken after the append and names the new last section; it stays right because
    // sections are only ever appended.
    return SettingsSectionBuilder(*this, sections_.size() - 1);
}

const SettingsSection* SettingsSchema::FindSection(std::string_view name) const {
    for (const SettingsSection& s : sections_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Returns null both for an unknown section and for an unknown key; FindSection tells the two cases
// apart.
const SettingKey* SettingsSchema::Find(std::string_view section, std::string_view key) const {
    const SettingsSection* s = FindSection(section);
    return s ? s->Find(key) : nullptr;
}

}  // namespace Quillmere
