/*
 * Checks the build description in two ways. The first test reads the running build, whose values
 * differ between machines, so it mostly matches patterns. The second fills the fields by hand, so
 * the exact text can be compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "src/debug/BuildInfo.h"

using Quillmere::BuildInfo;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline ends the last line without starting an empty one, so the test below checks
    // it separately.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(BuildInfo, DescribesTheRunningBuild) {
    const BuildInfo info = BuildInfo::Current();
    EXPECT_EQ(info.version, engine::Application::version());
    // Abbreviated hash from a checkout, or the word for a tarball build.
    EXPECT_THAT(info.commit, MatchesRegex("unknown|[0-9a-f]{12}"));
    EXPECT_THAT(info.buildType, MatchesRegex("Debug|Release|RelWithDebInfo|MinSizeRel|none"));
    // The closing [^ ] rejects trailing blanks in the compiler's version text.
    EXPECT_THAT(info.compiler, MatchesRegex("(GCC|Clang) [0-9]+\\.[0-9].*[^ ]"));
    // Stops the test here on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(info.backends.size(), 5u);
    EXPECT_EQ(info.backends.front().name, "SDL");
}

TEST(BuildInfo, DetailsAreAlignedLabelledLines) {
    BuildInfo info;
    info.version = "1.2.3";
    info.commit = "0123456789ab";
    info.buildType = "Release";
    info.compiler = "GCC 12.2.0";
    info.backends = {{"SDL", "2.26.5"}, {"OpenGL ES", "3.0 API, no context"}};
    const std::string text = info.DetailsText();
    EXPECT_EQ(text.back(), '\n');
    // Values start at column 12: "build type:" takes 11 characters plus a space, and "commit:"
    // takes 7 plus five.
    EXPECT_THAT(Lines(text), ElementsAre("commit:     0123456789ab",  //
                                         "build type: Release",       //
                                         "compiler:   GCC 12.2.0",    //
                                         "SDL:        2.26.5",        //
                                         "OpenGL ES:  3.0 API, no context"));
    EXPECT_EQ(text.find("1.2.3"), std::string::npos) << "the version heads the details, elsewhere";
}

}  // namespace
