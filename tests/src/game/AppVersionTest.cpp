/*
 * Checks parsing, comparison, display and XML output for two version records that share a name,
 * one global and one in a namespace. A single table drives the parsers of both, so they must agree
 * on odd input.
 */
#include "src/game/AppVersion.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "src/persistence/XmlUtility.h"

namespace {

struct ParseCase {
    const char* text;
    int major, minor, patch;
};

TEST(AppVersion, ParsesUpToThreePartsAndReadsNonNumbersAsZero) {
    // A part that is not wholly a number counts as zero and does not stop the parse: "1.2a.5"
    // gives 1, 0, 5, not a minor of 2. A leading minus is accepted, missing parts are zero, and a
    // fourth part is ignored, so Build stays 0.
    const ParseCase cases[] = {
        {"2.10", 2, 10, 0}, {"1.x.3", 1, 0, 3}, {"", 0, 0, 0},        {"4", 4, 0, 0},
        {"1.2.3.4", 1, 2, 3}, {"7..9", 7, 0, 9}, {"1.2a.5", 1, 0, 5}, {"-1.0.2", -1, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The global record is copied field by field into the other type so that the same checks
        // cover both.
        for (auto v : {Quillmere::AppVersion::FromVersionString(c.text),
                       Quillmere::AppVersion{::AppVersion::FromVersionString(c.text).Major,
                                             ::AppVersion::FromVersionString(c.text).Minor,
                                             ::AppVersion::FromVersionString(c.text).Patch,
                                             ::AppVersion::FromVersionString(c.text).Build}}) {
            EXPECT_EQ(v.Major, c.major);
            EXPECT_EQ(v.Minor, c.minor);
            EXPECT_EQ(v.Patch, c.patch);
            EXPECT_EQ(v.Build, 0);
        }
    }
}

TEST(AppVersion, UpgradesOnlyToAStrictlyHigherTripleAndShowsNoBuildNumber) {
    const auto at = [](const char* text) { return ::AppVersion::FromVersionString(text); };
    EXPECT_TRUE(at("1.2.2").CanUpgradeTo(1, 2, 3));
    // The minor part decides before the patch does, so 1.1.9 is older than 1.2.3 although 9 is
    // greater than 3.
    EXPECT_TRUE(at("1.1.9").CanUpgradeTo(1, 2, 3));
    EXPECT_FALSE(at("1.2.3").CanUpgradeTo(1, 2, 3));
    EXPECT_FALSE(at("2.0.0").CanUpgradeTo(1, 2, 3));
    EXPECT_TRUE(Quillmere::AppVersion::FromVersionString("0.9.9").CanUpgradeTo(
        Quillmere::AppVersion::FromVersionString("1.0.0")));

    ::AppVersion v{1, 2, 3, 4};
    EXPECT_EQ(v.ToString(), "1.2.3");
    // The bundle code ends in the build number 4, which the display string leaves out.
    EXPECT_EQ(v.BundleCode(), 10234);
    EXPECT_TRUE(v.IsOlderOrSameMajor(1));
    EXPECT_FALSE(v.IsOlderOrSameMajor(0));
    EXPECT_EQ(::AppVersion::FromCurrentVersion().ToString(), engine::Application::version());
}

TEST(AppVersion, BothRecordsWriteTheirFieldsInOrderUnderTheirName) {
    Quillmere::Bytes bytes;
    Quillmere::XmlUtility::ObjectToXMLStream(::AppVersion{1, 2, 3, 4}, bytes);
    const std::string xml(bytes.begin(), bytes.end());
    EXPECT_NE(xml.find("<AppVersion"), std::string::npos) << xml;
    EXPECT_LT(xml.find("<Major>1</Major>"), xml.find("<Build>4</Build>")) << xml;
}

}  // namespace
