/*
 * Checks the JSON forms in which a list of save handlers can be written and read back. One form
 * maps each handler's name to the text of its envelope and is read in two steps, first into name
 * and text pairs, then into envelopes. The other nests the envelopes as objects and is read in one
 * step. Unreadable input is judged by the missing result together with the lines that a
 * LogCapture, created before the call, has collected. One round-trip test sends the same handlers
 * through both writers and expects equal envelopes from both readers.
 */
#include "src/persistence/JSONStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "tests/src/core/CoreFixture.h"

using namespace Quillmere;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::SizeIs;
using ::testing::StartsWith;

namespace {

using quill::test::TextHandler;

// The data argument may be a literal or std::nullopt. The latter matches an envelope without text,
// which is not the same as one whose text is empty.
MATCHER_P2(Envelope, data, version, "") {
    return arg.data == data && arg.version == version;
}

TEST(JSONStorageTest, SafeExecuteLogsJsonAndOtherFailuresAndReportsThem) {
    engine::LogCapture log;
    EXPECT_TRUE(JSONStorage::SafeJSONExecute([] {}));
    // The library's exceptions derive from std::exception as well, so the two prefixes expected
    // below prove that a JSON failure is told apart from a general one.
    EXPECT_FALSE(
        JSONStorage::SafeJSONExecute([] { nlohmann::json parsed = nlohmann::json::parse("{"); }));
    EXPECT_FALSE(JSONStorage::SafeJSONExecute([] { throw std::runtime_error("disk gone"); }));
    // Three calls but two messages: the successful one logs nothing. This has to be an ASSERT
    // because the next lines index into the list.
    ASSERT_THAT(log.messages(), SizeIs(2));
    EXPECT_THAT(log.messages()[0], StartsWith("[ARENA][SaveGame]: JSON reader exception:\n[json."));
    EXPECT_EQ(log.messages()[1], "[ARENA][SaveGame]: Exception:\ndisk gone");
}

TEST(JSONStorageTest, AStringDictionaryKeepsTheMemberOrder) {
    const auto members = JSONStorage::DeserializeStringDictionary(R"({"b":"2","a":"1"})");
    ASSERT_TRUE(members);
    // "b" comes before "a" in the input, so a container that sorts its keys would fail here.
    EXPECT_THAT(*members, ElementsAre(Pair("b", "2"), Pair("a", "1")));
}

TEST(JSONStorageTest, TextThatIsNotAJsonObjectGivesNoDictionary) {
    // The array and the null are valid JSON of the wrong kind, and the last text is an object cut
    // off before its closing brace.
    const char* cases[] = {"", "not json", R"(["a"])", "null", R"({"a":"x")"};
    for (const char* json : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(JSONStorage::DeserializeStringDictionary(json)) << json;
        EXPECT_THAT(log.messages(), SizeIs(1)) << json;
    }
}

TEST(JSONStorageTest, AMemberThatHoldsNoTextIsLeftOutAndTheOthersAreKept) {
    engine::LogCapture log;
    // The adjacent literals join into one object. Its null and number members stand between two
    // good ones, so the reader has to go on after each bad member.
    const auto members = JSONStorage::DeserializeStringDictionary(
        R"({"UserConsent":"{\"data\":\"granted\",\"version\":1}","Game":null,"Old":7,)"
        R"("AnalyticsProperties":"{\"data\":\"e30=\",\"version\":3}"})");
    ASSERT_TRUE(members);
    EXPECT_THAT(JSONStorage::ConvertToWrapperDictionary(*members),
                ElementsAre(Pair("UserConsent", Envelope("granted", 1)),
                            Pair("AnalyticsProperties", Envelope("e30=", 3))));
    EXPECT_THAT(log.messages(),
                ElementsAre("[ARENA][SaveGame]: Legacy save data: the member 'Game' holds null, "
                            "not an envelope's text; left out",
                            "[ARENA][SaveGame]: Legacy save data: the member 'Old' holds number, "
                            "not an envelope's text; left out"));
}

TEST(JSONStorageTest, EachLegacyValueIsReadOnItsOwnAndAnUnreadableOneIsLeftOut) {
    engine::LogCapture log;
    // "Broken" fails to parse and is dropped, while "Game" parses with null data and stays as an
    // envelope without text. That differs from a member which is itself null, as in the test
    // above.
    const auto wrappers = JSONStorage::ConvertToWrapperDictionary({
        {"UserConsent", R"({"data":"granted","version":1})"},
        {"Broken", "{oops"},
        {"Game", R"({"data":null,"version":1})"},
        {"AnalyticsProperties", R"({"data":"e30=","version":2})"},
    });
    EXPECT_THAT(wrappers, ElementsAre(Pair("UserConsent", Envelope("granted", 1)),
                                      Pair("Game", Envelope(std::nullopt, 1)),
                                      Pair("AnalyticsProperties", Envelope("e30=", 2))));
    EXPECT_THAT(log.messages(), SizeIs(1));
}

TEST(JSONStorageTest, TheWritersProduceWhatTheReadersTakeBack) {
    TextHandler consent("UserConsent"), game("Game", 1, false), analytics("AnalyticsProperties", 3);
    consent.text = "granted \"fully\"";
    analytics.text = "e30=";
    const JSONStorage::HandlerList handlers = {
        {"UserConsent", &consent}, {"Game", &game}, {"AnalyticsProperties", &analytics}};

    const std::string legacy = JSONStorage::SerializeStringDictionary(handlers);
    // The quotes in the text are escaped twice: the envelope turns " into \", and the outer object
    // then turns that into \\\". The object form further down escapes them once.
    EXPECT_EQ(legacy, R"({"UserConsent":"{\"data\":\"granted \\\"fully\\\"\",\"version\":1}",)"
                      R"("Game":"{\"data\":null,\"version\":1}",)"
                      R"("AnalyticsProperties":"{\"data\":\"e30=\",\"version\":3}"})");
    const auto members = JSONStorage::DeserializeStringDictionary(legacy);
    ASSERT_TRUE(members);
    const auto expected = ElementsAre(Pair("UserConsent", Envelope("granted \"fully\"", 1)),
                                      Pair("Game", Envelope(std::nullopt, 1)),
                                      Pair("AnalyticsProperties", Envelope("e30=", 3)));
    EXPECT_THAT(JSONStorage::ConvertToWrapperDictionary(*members), expected);

    const std::string objects = JSONStorage::SerializeWrapperDictionary(handlers);
    EXPECT_EQ(objects, R"({"UserConsent":{"data":"granted \"fully\"","version":1},)"
                       R"("Game":{"data":null,"version":1},)"
                       R"("AnalyticsProperties":{"data":"e30=","version":3}})");
    const auto wrappers = JSONStorage::DeserializeWrapperDictionary(objects);
    ASSERT_TRUE(wrappers);
    EXPECT_THAT(*wrappers, expected);
    EXPECT_TRUE(consent.dirty) << "writing leaves the handlers' dirty flags alone";
}

TEST(JSONStorageTest, AnUnreadableWrapperDictionaryGivesNone) {
    engine::LogCapture log;
    // One bad version discards the whole dictionary here, whereas ConvertToWrapperDictionary drops
    // just the entry it cannot read.
    EXPECT_FALSE(
        JSONStorage::DeserializeWrapperDictionary(R"({"a":{"data":"x","version":"one"}})"));
    EXPECT_FALSE(JSONStorage::DeserializeWrapperDictionary("[]"));
    EXPECT_THAT(log.messages(), SizeIs(2));
}

}  // namespace
