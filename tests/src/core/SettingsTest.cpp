#include "src/core/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "tests/support/TestSupport.h"

namespace Quillmere {
namespace {

namespace fs = std::filesystem;

// Key material of the smallest form the schema takes (49 bytes).
constexpr const char* kSecret =
    "bm90LWEtcmVhbC1rZXl8b25seS10aGUtc2V0dGluZ3MtdGVzdHMtcmVhZC10aGlzIQ==";

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Points the settings' default location at folders of the test, and restores the environment.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Remember("XDG_CONFIG_HOME");
        Remember("HOME");
        ::setenv("XDG_CONFIG_HOME", config_.str().c_str(), 1);
        ::setenv("HOME", home_.str().c_str(), 1);
    }

    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    fs::path XdgFile() const { return config_.path() / "quillmere-arena" / "settings.json"; }
    fs::path HomeFile() const {
        return home_.path() / ".config" / "quillmere-arena" / "settings.json";
    }

    quill::test::TempDir config_;
    quill::test::TempDir home_;
    quill::test::TempDir files_;

private:
    void Remember(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Reads a key with the accessor its expected value's type calls for.
SettingValue Read(const Settings& settings, const std::string& section, const std::string& key,
                  const SettingValue& like) {
    struct Reader {
        const Settings& s;
        const std::string& section;
        const std::string& key;
        SettingValue operator()(bool) const { return s.GetBool(section, key); }
        SettingValue operator()(int) const { return s.GetInt(section, key); }
        SettingValue operator()(float) const { return s.GetFloat(section, key); }
        SettingValue operator()(const std::string&) const { return s.GetString(section, key); }
    };
    return std::visit(Reader{settings, section, key}, like);
}

struct Expected {
    const char* section;
    const char* key;
    SettingValue value;
};

void ExpectValues(const Settings& settings, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        EXPECT_EQ(Read(settings, e.section, e.key, e.value), e.value) << e.section << "." << e.key;
    }
}

const std::vector<Expected> kDefaults = {
    {"app", "identifier", std::string("com.quillmere.arena")},
    {"clock", "server", std::string("pool.ntp.org")},
    {"clock", "port", 123},
    {"clock", "maxRetry", 3},
    {"clock", "timeoutSeconds", 5.0f},
    {"clock", "refreshIntervalSeconds", 64},
    {"save", "autoSaveInterval", 120.0f},
    {"storage", "compressed", true},
    {"storage", "encrypted", true},
    {"storage", "saveOnQuit", true},
    {"storage", "backupSlots", 1},
    {"storage", "preferenceKey", std::string("_secured_")},
};

TEST_F(SettingsFiles, AMissingFileAtTheDefaultLocationGivesEveryDefault) {
    WriteFile(HomeFile(), R"({"clock": {"port": 999}})");  // XDG_CONFIG_HOME wins over HOME

    const Settings settings = Settings::LoadOrDefaults(std::nullopt);

    ExpectValues(settings, kDefaults);
    EXPECT_EQ(settings.GetSecret("storage", "key1"), std::nullopt);
    EXPECT_EQ(settings.GetSecret("storage", "key2"), std::nullopt);
    EXPECT_EQ(settings.file(), std::nullopt);
}

TEST_F(SettingsFiles, TheDefaultLocationFollowsXdgConfigHomeThenHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;  // nullopt: unset
        bool fileInHome;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME set", config_.str(), false},
        {"XDG_CONFIG_HOME unset", std::nullopt, true},
        {"XDG_CONFIG_HOME empty", std::string(), true},
        {"XDG_CONFIG_HOME relative", std::string("relative/config"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg) {
            ::setenv("XDG_CONFIG_HOME", c.xdg->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        const fs::path file = c.fileInHome ? HomeFile() : XdgFile();
        WriteFile(file, R"({"clock": {"port": 8123}})");

        EXPECT_EQ(Settings::DefaultFile(), file);
        const Settings settings = Settings::LoadOrDefaults(std::nullopt);
        EXPECT_EQ(settings.GetInt("clock", "port"), 8123);
        EXPECT_EQ(settings.file(), file);
        fs::remove(file);
    }
}

TEST_F(SettingsFiles, AFaultyFileAtTheDefaultLocationIsAnError) {
    WriteFile(XdgFile(), R"({"clock": {"port": 0}})");

    try {
        Settings::LoadOrDefaults(std::nullopt);
        FAIL() << "expected a SettingsError";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.what(), XdgFile().string() +
                                ": 'clock.port' must be a whole number from 1 to 65535, not 0");
    }
}

TEST_F(SettingsFiles, AFileNamedExplicitlyMustExistAndBeAFile) {
    WriteFile(XdgFile(), "{}");
    const fs::path missing = files_ / "missing.json";
    const fs::path folder = files_.path();
    const std::pair<fs::path, std::string> cases[] = {
        {missing, missing.string() + ": no such file"},
        {folder, folder.string() + ": is a folder, not a file"},
    };
    for (const auto& [file, message] : cases) {
        try {
            Settings::LoadOrDefaults(file);
            ADD_FAILURE() << "expected a SettingsError for " << file;
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST_F(SettingsFiles, AFullFileIsReadBack) {
    const fs::path file = files_ / "full.json";
    std::string text = R"({
  "app": {"identifier": "com.example.game"},
  "clock": {"server": "time.example.org", "port": 1123, "maxRetry": 0, "timeoutSeconds": 0.25,
            "refreshIntervalSeconds": 1},
  "save": {"autoSaveInterval": -1},
  "storage": {"key1": "KEY1", "key2": "mask text", "compressed": false,
              "encrypted": false, "saveOnQuit": false, "backupSlots": 0, "preferenceKey": "slot"}
})";
    text.replace(text.find("KEY1"), 4, kSecret);
    WriteFile(file, text);

    const Settings settings = Settings::LoadOrDefaults(file);

    ExpectValues(settings, {
                               {"app", "identifier", std::string("com.example.game")},
                               {"clock", "server", std::string("time.example.org")},
                               {"clock", "port", 1123},
                               {"clock", "maxRetry", 0},
                               {"clock", "timeoutSeconds", 0.25f},
                               {"clock", "refreshIntervalSeconds", 1},
                               {"save", "autoSaveInterval", -1.0f},
                               {"storage", "compressed", false},
                               {"storage", "encrypted", false},
                               {"storage", "saveOnQuit", false},
                               {"storage", "backupSlots", 0},
                               {"storage", "preferenceKey", std::string("slot")},
                           });
    EXPECT_EQ(settings.GetSecret("storage", "key1"), std::string(kSecret));
    EXPECT_EQ(settings.GetSecret("storage", "key2"), std::string("mask text"));
    EXPECT_EQ(settings.file(), file);
}

TEST_F(SettingsFiles, NumbersAreTakenInEveryFormThatMeansTheSameValue) {
    struct Case {
        const char* text;
        Expected expected;
    };
    const Case cases[] = {
        {R"({"clock": {"maxRetry": 5.0}})", {"clock", "maxRetry", 5}},
        {R"({"clock": {"port": 1e3}})", {"clock", "port", 1000}},
        {R"({"save": {"autoSaveInterval": 30}})", {"save", "autoSaveInterval", 30.0f}},
        {R"({"clock": {"timeoutSeconds": 0.1}})", {"clock", "timeoutSeconds", 0.1f}},
        {R"({"clock": {}})", {"clock", "port", 123}},
        {R"({})", {"clock", "port", 123}},
    };
    const fs::path file = files_ / "settings.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(file, c.text);
        ExpectValues(Settings::Load(file), {c.expected});
    }
}

struct BadFile {
    BadFile(const char* n, std::string t, std::string m, std::string s = {})
        : name(n), text(std::move(t)), message(std::move(m)), secret(std::move(s)) {}

    const char* name;
    std::string text;
    std::string message;  // after the file's name
    std::string secret;   // text of the file that the message must not show
};

const BadFile kBadFiles[] = {
    {"missing colon", "{\n  \"clock\": {\n    \"port\" 123\n  }\n}",
     ":3:14: not valid JSON: syntax error while parsing object separator - unexpected number "
     "literal; expected ':'"},
    {"trailing comma", R"({"clock": {"port": 12,}})",
     ":1:23: not valid JSON: syntax error while parsing object key - unexpected '}'; expected "
     "string literal"},
    {"empty file", "",
     ":1:1: not valid JSON: syntax error while parsing value - unexpected end of input; expected "
     "'[', '{', or a literal"},
    {"columns count characters", "{\"app\": {\"identifier\": \"\xC3\xA9\" x}}",
     ":1:28: not valid JSON: syntax error while parsing object - invalid literal"},
    {"secret cut off", "{\"storage\": {\n  \"key1\": \"c2VjcmV0",
     ":2:20: not valid JSON: syntax error while parsing value - invalid string: missing closing "
     "quote",
     "c2VjcmV0"},
    {"secret broken by a line end", "{\"storage\": {\"key1\": \"c2Vj\ncmV0\"}}",
     ":1:27: not valid JSON: syntax error while parsing value - invalid string: control character "
     "U+000A (LF) must be escaped to \\u000A or \\n",
     "c2Vj"},
    {"top level is a list", "[1, 2]", ": must be a JSON object of sections, not a list"},
    {"top level is text", R"("c2VjcmV0")", ": must be a JSON object of sections, not text",
     "c2VjcmV0"},
    {"section is a number", R"({"clock": 5})",
     ": section 'clock' must be an object of keys, not a number"},
    {"section is a list", R"({"storage": ["key1", "c2VjcmV0"]})",
     ": section 'storage' must be an object of keys, not a list", "c2VjcmV0"},
    {"unknown section", R"({"clocks": {}})", ": unknown section 'clocks'"},
    {"unknown key", R"({"storage": {"keys1": "c2VjcmV0"}})", ": unknown key 'storage.keys1'",
     "c2VjcmV0"},
    {"bool as text", R"({"storage": {"compressed": "yes"}})",
     ": 'storage.compressed' must be true or false, not \"yes\""},
    {"bool as number", R"({"storage": {"saveOnQuit": 1}})",
     ": 'storage.saveOnQuit' must be true or false, not 1"},
    {"int as text", R"({"clock": {"port": "123"}})",
     ": 'clock.port' must be a whole number from 1 to 65535, not \"123\""},
    {"int with a fraction", R"({"clock": {"maxRetry": 2.5}})",
     ": 'clock.maxRetry' must be a whole number from 0 to 10, not 2.5"},
    {"int as a list", R"({"clock": {"port": [123]}})",
     ": 'clock.port' must be a whole number from 1 to 65535, not a list"},
    {"float as bool", R"({"save": {"autoSaveInterval": true}})",
     ": 'save.autoSaveInterval' must be a number of 86400 or less, not true"},
    {"string as number", R"({"clock": {"server": 42}})", ": 'clock.server' must be text, not 42"},
    {"string as null", R"({"clock": {"server": null}})", ": 'clock.server' must be text, not null"},
    {"string as object", R"({"app": {"identifier": {"a": 1}}})",
     ": 'app.identifier' must be non-empty text without whitespace, not an object"},
    {"port too large", R"({"clock": {"port": 70000}})",
     ": 'clock.port' must be a whole number from 1 to 65535, not 70000"},
    {"port zero", R"({"clock": {"port": 0}})",
     ": 'clock.port' must be a whole number from 1 to 65535, not 0"},
    {"negative retries", R"({"clock": {"maxRetry": -1}})",
     ": 'clock.maxRetry' must be a whole number from 0 to 10, not -1"},
    {"retries beyond any use", R"({"clock": {"maxRetry": 11}})",
     ": 'clock.maxRetry' must be a whole number from 0 to 10, not 11"},
    {"retries beyond an int", R"({"clock": {"maxRetry": 99999999999}})",
     ": 'clock.maxRetry' must be a whole number from 0 to 10, not 99999999999"},
    {"zero time-out", R"({"clock": {"timeoutSeconds": 0}})",
     ": 'clock.timeoutSeconds' must be a number greater than 0 and at most 60, not 0"},
    {"time-out of an hour", R"({"clock": {"timeoutSeconds": 3600}})",
     ": 'clock.timeoutSeconds' must be a number greater than 0 and at most 60, not 3600"},
    {"time-out beyond a float", R"({"clock": {"timeoutSeconds": 1e39}})",
     ": 'clock.timeoutSeconds' must be a number greater than 0 and at most 60, not 1e+39"},
    {"auto-save beyond a day", R"({"save": {"autoSaveInterval": 1e6}})",
     ": 'save.autoSaveInterval' must be a number of 86400 or less, not 1000000.0"},
    {"auto-save beyond a float", R"({"save": {"autoSaveInterval": -1e39}})",
     ": 'save.autoSaveInterval' must be a number from -3.4028235e+38 to 86400, not -1e+39"},
    {"zero refresh interval", R"({"clock": {"refreshIntervalSeconds": 0}})",
     ": 'clock.refreshIntervalSeconds' must be a whole number from 1 to 86400, not 0"},
    {"refresh beyond a day", R"({"clock": {"refreshIntervalSeconds": 86401}})",
     ": 'clock.refreshIntervalSeconds' must be a whole number from 1 to 86400, not 86401"},
    {"negative backups", R"({"storage": {"backupSlots": -2}})",
     ": 'storage.backupSlots' must be a whole number from 0 to 10, not -2"},
    {"backups that overflow the slot count", R"({"storage": {"backupSlots": 2147483647}})",
     ": 'storage.backupSlots' must be a whole number from 0 to 10, not 2147483647"},
    {"queue beyond a million events", R"({"analytics": {"maxQueuedEvents": 1000001}})",
     ": 'analytics.maxQueuedEvents' must be a whole number from 1 to 1000000, not 1000001"},
    {"upload interval beyond a day", R"({"analytics": {"uploadIntervalSeconds": 86401}})",
     ": 'analytics.uploadIntervalSeconds' must be a number greater than 0 and at most 86400, not "
     "86401"},
    {"identifier with a space", R"({"app": {"identifier": "com.quillmere arena"}})",
     ": 'app.identifier' must be non-empty text without whitespace, not \"com.quillmere "
     "arena\""},
    {"empty identifier", R"({"app": {"identifier": ""}})",
     ": 'app.identifier' must be non-empty text without whitespace, not \"\""},
    {"empty preference key", R"({"storage": {"preferenceKey": ""}})",
     ": 'storage.preferenceKey' must be non-empty text, not \"\""},
    {"secret as number", R"({"storage": {"key1": 7734921}})",
     ": 'storage.key1' must be base64 text of at least 49 bytes", "7734921"},
    {"secret as object", R"({"storage": {"key2": {"mask": "c2VjcmV0"}}})",
     ": 'storage.key2' must be non-empty printable ASCII text of at most 256 characters",
     "c2VjcmV0"},
    {"secret as bool", R"({"storage": {"key1": true}})",
     ": 'storage.key1' must be base64 text of at least 49 bytes", "true"},
    {"key placeholder copied from the documentation",
     R"({"storage": {"key1": "<the app key, base64>"}})",
     ": 'storage.key1' must be base64 text of at least 49 bytes", "the app key"},
    {"key too short to hold a key and its IV", R"({"storage": {"key1": "c2VjcmV0LWtleQ=="}})",
     ": 'storage.key1' must be base64 text of at least 49 bytes", "c2VjcmV0"},
    {"key without its padding",
     R"({"storage": {"key1": "bm90LWEtcmVhbC1rZXl8b25seS10aGUtc2V0dGluZ3MtdGVzdHMtcmVhZC10aGlzIQ"}})",
     ": 'storage.key1' must be base64 text of at least 49 bytes", "bm90LWEt"},
    {"key broken over lines",
     R"({"storage": {"key1": "bm90LWEtcmVhbC1rZXl8b25seS10aGUtc2V0\ndGluZ3MtdGVzdHMtcmVhZC10aGlzIQ=="}})",
     ": 'storage.key1' must be base64 text of at least 49 bytes", "bm90LWEt"},
    {"empty mask", R"({"storage": {"key2": ""}})",
     ": 'storage.key2' must be non-empty printable ASCII text of at most 256 characters"},
    {"mask outside ASCII", "{\"storage\": {\"key2\": \"M\xC3\xA4skchen1\"}}",
     ": 'storage.key2' must be non-empty printable ASCII text of at most 256 characters", "skchen"},
    {"mask beyond 256 characters", R"({"storage": {"key2": ")" + std::string(257, 'm') + R"("}})",
     ": 'storage.key2' must be non-empty printable ASCII text of at most 256 characters", "mmmm"},
};

TEST_F(SettingsFiles, AFaultyFileIsAnErrorThatNamesTheFileAndTheFault) {
    const fs::path file = files_ / "settings.json";
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        WriteFile(file, bad.text);
        try {
            Settings::Load(file);
            ADD_FAILURE() << "expected a SettingsError";
        } catch (const SettingsError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message, file.string() + bad.message);
            if (!bad.secret.empty()) {
                EXPECT_EQ(message.find(bad.secret, file.string().size()), std::string::npos);
            }
        }
    }
}

TEST(Settings, AskingForAnUndeclaredKeyOrWithTheWrongTypeIsAProgrammerError) {
    const Settings settings = Settings::Defaults();
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { settings.GetInt("clock", "ports"); },
         "Settings::GetInt: no setting 'clock.ports' is declared (its section must be declared "
         "before the settings are loaded)"},
        {[&] { settings.GetBool("audio", "muted"); },
         "Settings::GetBool: no setting 'audio.muted' is declared (its section must be declared "
         "before the settings are loaded)"},
        {[&] { settings.GetInt("save", "autoSaveInterval"); },
         "Settings::GetInt: 'save.autoSaveInterval' is of type float; read it with GetFloat"},
        {[&] { settings.GetFloat("clock", "port"); },
         "Settings::GetFloat: 'clock.port' is of type int; read it with GetInt"},
        {[&] { settings.GetString("storage", "compressed"); },
         "Settings::GetString: 'storage.compressed' is of type bool; read it with GetBool"},
        {[&] { settings.GetString("storage", "key1"); },
         "Settings::GetString: 'storage.key1' is a secret; read it with GetSecret"},
        {[&] { settings.GetSecret("clock", "server"); },
         "Settings::GetSecret: 'clock.server' is of type string; read it with GetString"},
    };
    for (const auto& [ask, message] : cases) {
        try {
            ask();
            ADD_FAILURE() << "expected a logic_error: " << message;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST_F(SettingsFiles, DescribeListsEveryEffectiveValueAndHidesSecrets) {
    const fs::path file = files_ / "settings.json";
    WriteFile(file, std::string(R"({"clock": {"port": 8123, "timeoutSeconds": 0.5},)") +
                        R"( "storage": {"key1": ")" + kSecret + R"("}})");

    const std::string text = Settings::Load(file).Describe();

    EXPECT_EQ(text.find(kSecret), std::string::npos);
    EXPECT_EQ(text.rfind("Settings from " + file.string() + ":\n", 0), 0u) << text;
    for (const char* line : {
             "  app.identifier = \"com.quillmere.arena\" (default)\n",
             "  clock.port = 8123\n",
             "  clock.timeoutSeconds = 0.5\n",
             "  clock.refreshIntervalSeconds = 64 (default)\n",
             "  save.autoSaveInterval = 120 (default)\n",
             "  storage.key1 = (set)\n",
             "  storage.key2 = (not set)\n",
             "  storage.compressed = true (default)\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
    }
    for (const SettingsSection& section : SettingsSchema::Global().sections()) {
        for (const SettingKey& key : section.keys) {
            EXPECT_NE(text.find("  " + section.name + "." + key.name + " = "), std::string::npos)
                << section.name << "." << key.name;
        }
    }
}

}  // namespace
}  // namespace Quillmere
