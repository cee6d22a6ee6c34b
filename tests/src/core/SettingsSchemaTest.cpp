#include "src/core/SettingsSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "src/core/Settings.h"
#include "tests/support/TestSupport.h"

namespace Quillmere {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

std::string LoadError(const fs::path& file, const SettingsSchema& schema) {
    try {
        Settings::Load(file, schema);
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST(SettingsSchema, ASectionAddedInOneCallIsReadAndCheckedLikeTheFrameworksOwn) {
    quill::test::TempDir dir;
    SettingsSchema schema = SettingsSchema::BuiltIn();
    schema.AddSection("analytics")
        .String("environment", "dev", "Which analytics environment events go to.",
                TextRule{.nonEmpty = true})
        .Bool("enabled", true, "Whether events are sent.")
        .Int("batchSize", 20, "Events per upload.", IntRule::Between(1, 500))
        .Secret("apiKey", "The upload key.");
    const fs::path file = dir / "settings.json";

    WriteFile(file, R"({"analytics": {"environment": "prod", "apiKey": "k-123"},
                        "clock": {"port": 1123}})");
    const Settings settings = Settings::Load(file, schema);
    EXPECT_EQ(settings.GetString("analytics", "environment"), "prod");
    EXPECT_TRUE(settings.GetBool("analytics", "enabled"));
    EXPECT_EQ(settings.GetInt("analytics", "batchSize"), 20);
    EXPECT_EQ(settings.GetSecret("analytics", "apiKey"), "k-123");
    EXPECT_EQ(settings.GetInt("clock", "port"), 1123);
    EXPECT_EQ(settings.Describe().find("k-123"), std::string::npos);

    WriteFile(file, R"({"analytics": {"batchSize": 501}})");
    EXPECT_EQ(LoadError(file, schema),
              file.string() +
                  ": 'analytics.batchSize' must be a whole number from 1 to 500, "
                  "not 501");
    WriteFile(file, R"({"analytics": {}})");
    EXPECT_EQ(LoadError(file, SettingsSchema::BuiltIn()),
              file.string() + ": unknown section 'analytics'");
}

TEST(SettingsSchema, AFaultyDeclarationIsAProgrammerError) {
    const std::pair<std::function<void(SettingsSchema&)>, std::string> cases[] = {
        {[](SettingsSchema& s) { s.AddSection("clock"); },
         "SettingsSchema: section 'clock' is declared twice"},
        {[](SettingsSchema& s) {
             s.AddSection("audio").Bool("muted", false, "").Int("muted", 1, "");
         },
         "SettingsSchema: key 'audio.muted' is declared twice"},
        {[](SettingsSchema& s) { s.AddSection("audio.music"); },
         "SettingsSchema: section name 'audio.music' must be letters, digits, '_' or '-'"},
        {[](SettingsSchema& s) { s.AddSection("audio").Float("", 1.0f, ""); },
         "SettingsSchema: key name 'audio.' must be letters, digits, '_' or '-'"},
        {[](SettingsSchema& s) {
             s.AddSection("audio").Int("volume", 0, "", IntRule::Between(1, 10));
         },
         "SettingsSchema: the default of 'audio.volume' is not a whole number from 1 to 10"},
        {[](SettingsSchema& s) {
             s.AddSection("audio").Float("fade", 0.0f, "", FloatRule::Above(0));
         },
         "SettingsSchema: the default of 'audio.fade' is not a number greater than 0"},
        {[](SettingsSchema& s) {
             s.AddSection("audio").String("device", "", "", TextRule{.nonEmpty = true});
         },
         "SettingsSchema: the default of 'audio.device' is not non-empty text"},
    };
    for (const auto& [declare, message] : cases) {
        SettingsSchema schema = SettingsSchema::BuiltIn();
        try {
            declare(schema);
            ADD_FAILURE() << "expected a logic_error: " << message;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

// The user's documentation of the file: docs/settings.md, one table row per key.
std::vector<std::string> DocumentRows() {
    const fs::path document =
        fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "docs" /
        "settings.md";
    std::ifstream in(document);
    EXPECT_TRUE(in) << "cannot read " << document;
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| `", 0) == 0) rows.push_back(line);
    }
    return rows;
}

TEST(SettingsSchema, TheDocumentDescribesEveryKeyWithItsTypeDefaultRuleAndMeaning) {
    const std::vector<std::string> rows = DocumentRows();
    std::set<std::string> documented;
    for (const std::string& row : rows) {
        const std::size_t end = row.find('`', 3);
        documented.insert(row.substr(3, end - 3));
    }

    std::set<std::string> declared;
    for (const SettingsSection& section : SettingsSchema::Global().sections()) {
        for (const SettingKey& key : section.keys) {
            const std::string name = section.name + "." + key.name;
            declared.insert(name);
            const std::string start = "| `" + name + "` |";
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) {
                return r.rfind(start, 0) == 0;
            });
            if (row == rows.end()) {
                ADD_FAILURE() << "docs/settings.md has no row for " << name;
                continue;
            }
            const std::string value =
                key.defaultValue ? FormatSettingValue(*key.defaultValue) : std::string();
            std::string defaultText =
                key.defaultValue ? "`" + value + "`" : std::string("none (secret)");
            // A default that differs between debug and release builds is documented with both;
            // the one of this build must be the key's.
            static const std::regex perBuild(
                "\\| (`([^`]*)` in debug builds, `([^`]*)` in release builds) \\|");
            if (std::smatch m; std::regex_search(*row, m, perBuild)) {
#ifdef NDEBUG
                const std::string ofThisBuild = m[3];
#else
                const std::string ofThisBuild = m[2];
#endif
                EXPECT_EQ(ofThisBuild, value) << name;
                defaultText = m[1];
            }
            for (const std::string& cell : {std::string(SettingTypeName(key.type)), defaultText,
                                            key.Requirement(), key.description}) {
                EXPECT_NE(row->find("| " + cell + " |"), std::string::npos)
                    << name << ": the row lacks \"" << cell << "\": " << *row;
            }
        }
    }
    EXPECT_EQ(documented, declared);
}

}  // namespace
}  // namespace Quillmere
