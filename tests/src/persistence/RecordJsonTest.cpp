/*
 * Checks the conversion of records declared with QUILL_RECORD to JSON text and back. Writing is
 * compared as exact text where the order of members matters, and otherwise by reading the result
 * back into an equal record. Reading keeps the default of a missing member and ignores an unknown
 * one, but throws a JSON exception for a member of the wrong type.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/persistence/RecordJson.h"
#include "src/util/DateTime.h"
#include "src/util/Record.h"

namespace Quillmere {
namespace {

enum class Level { Low = 1, High = 5 };

// Stands in the enum's own namespace, where argument-dependent lookup from a template can find it.
// An unknown name returns false and leaves level unchanged.
bool ParseEnumName(std::string_view text, Level& level) {
    if (text == "Low")
        level = Level::Low;
    else if (text == "High")
        level = Level::High;
    else
        return false;
    return true;
}

struct SaveDataWrapper {
    std::optional<std::string> data;
    int version = 0;
    QUILL_RECORD(SaveDataWrapper, data, version)
    friend bool operator==(const SaveDataWrapper&, const SaveDataWrapper&) = default;
};

struct Inner {
    bool on = false;
    QUILL_RECORD(Inner, on)
    friend bool operator==(const Inner&, const Inner&) = default;
};

// The fields are not in alphabetical order, so a writer that sorts its members cannot pass for one
// that keeps the declaration order.
struct Mixed {
    std::string zeta = "z";
    std::int64_t alpha = 0;
    float ratio = 0;
    double precise = 0;
    Level level = Level::Low;
    DateTime when;
    Inner inner;
    std::vector<int> list;
    std::optional<std::vector<Inner>> maybe;
    QUILL_RECORD(Mixed, zeta, alpha, ratio, precise, level, when, inner, list, maybe)
    friend bool operator==(const Mixed&, const Mixed&) = default;
};

TEST(RecordJson, LegacyEnvelopeIsACompactObjectWithNullForAbsentData) {
    EXPECT_EQ(RecordToJson(SaveDataWrapper{"{\"a\":1}", 2}), R"({"data":"{\"a\":1}","version":2})");
    EXPECT_EQ(RecordToJson(SaveDataWrapper{std::nullopt, 1}), R"({"data":null,"version":1})");
    EXPECT_EQ(RecordFromJson<SaveDataWrapper>(R"({"data":null,"version":3})"),
              (SaveDataWrapper{std::nullopt, 3}));
    EXPECT_EQ(RecordFromJson<SaveDataWrapper>(R"({"version":4,"other":[]})"),
              (SaveDataWrapper{std::nullopt, 4}));
}

TEST(RecordJson, FieldsKeepTheirTypesAndOrderedFormKeepsDeclarationOrder) {
    Mixed m;
    // This is -(2^53 + 1), which a double cannot hold, so a detour through floating point would
    // change the last digit.
    m.alpha = -9'007'199'254'740'993;
    // Widened to double this would print as 0.10000000149..., so the expected 0.1 shows that
    // floats are written with their own precision.
    m.ratio = 0.1f;
    m.precise = 0.25;
    m.level = Level::High;
    m.when = DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    m.inner.on = true;
    m.list = {1, 2};
    const std::string ordered =
        R"({"zeta":"z","alpha":-9007199254740993,"ratio":0.1,"precise":0.25,"level":5,)"
        R"("when":"2024-05-06T07:08:09Z","inner":{"on":true},"list":[1,2],"maybe":null})";
    EXPECT_EQ(RecordToOrderedJson(m), ordered);
    EXPECT_EQ(RecordFromJson<Mixed>(ordered), m);
    // The order of members is not checked for this writer, just that its text reads back equal.
    EXPECT_EQ(RecordFromJson<Mixed>(RecordToJson(m)), m);

    m.maybe = std::vector<Inner>{{true}, {false}};
    EXPECT_EQ(RecordFromJson<Mixed>(RecordToJson(m)), m);
    // Enums are written as numbers but may also be read by name. The 3.0 is accepted for an
    // integer because it has no fraction, unlike the 1.5 in the next test.
    EXPECT_EQ(RecordFromJson<Mixed>(R"({"level":"Low","alpha":3.0})").level, Level::Low);
}

TEST(RecordJson, MembersOfTheWrongTypeThrow) {
    // 3000000000 is above the int maximum of 2147483647 and must throw, not wrap. Null is refused
    // for version because that field is not optional.
    const std::vector<const char*> cases = {
        R"([])",
        R"(null)",
        R"({"data":5})",
        R"({"version":"1"})",
        R"({"version":1.5})",
        R"({"version":3000000000})",
        R"({"version":null})",
        R"({"version":true})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(RecordFromJson<SaveDataWrapper>(text), nlohmann::json::exception);
    }
    // An unknown enum name and an unreadable date surface as the library's own exception type too,
    // so one catch covers every case here.
    const std::vector<const char*> mixedCases = {
        R"({"level":"Middle"})", R"({"when":"not a date"})", R"({"list":{}})",
        R"({"inner":[]})",       R"({"ratio":"0.1"})",
    };
    for (const char* text : mixedCases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(RecordFromJson<Mixed>(text), nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace Quillmere
