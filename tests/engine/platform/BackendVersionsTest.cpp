/*
 * Checks the list of backend names and versions, both without a GL context and inside a test
 * window. VersionOf fetches the list anew for each lookup, so the OpenGL ES entry reflects the
 * context current at that moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <sqlite3.h>

#include <string>

#include "engine/platform/BackendVersions.h"
#include "tests/support/GlTestSupport.h"

using namespace engine;
using glt::GlTest;

namespace {

// An unknown name records a failure and yields an empty string, so the calling test runs on to its
// own checks.
std::string VersionOf(std::string_view name) {
    for (const BackendVersion& b : BackendVersions::Query()) {
        if (b.name == name) return b.version;
    }
    ADD_FAILURE() << "no entry for " << name;
    return {};
}

TEST(BackendVersions, NamesEveryBackendOnceInOrder) {
    const auto list = BackendVersions::Query();
    // Stops here on a wrong size, because the loop indexes the five names by the list's length.
    ASSERT_EQ(list.size(), 5u);
    const char* names[] = {"SDL", "OpenGL ES", "Bullet", "Detour", "SQLite"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].name, names[i]);
        EXPECT_FALSE(list[i].version.empty()) << names[i];
    }
}

TEST(BackendVersions, LoadedLibrariesReportTheirOwnVersion) {
    SDL_version linked;
    SDL_GetVersion(&linked);
    const std::string sdl = std::to_string(linked.major) + "." + std::to_string(linked.minor) +
                            "." + std::to_string(linked.patch);
    // A mismatch with the headers is appended, so the loaded version always leads.
    EXPECT_EQ(VersionOf("SDL").rfind(sdl, 0), 0u) << VersionOf("SDL");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(VersionOf("SQLite").rfind(sqlite3_libversion(), 0), 0u) << VersionOf("SQLite");
    // Bullet and Detour can only give their headers' numbers, in their own forms.
    EXPECT_THAT(VersionOf("Bullet"), ::testing::MatchesRegex("[0-9]+\\.[0-9][0-9]"));
    EXPECT_THAT(VersionOf("Detour"), ::testing::MatchesRegex("navmesh data [0-9]+"));
}

TEST(BackendVersions, WithoutAContextTheDriverIsNotAsked) {
    // A context left current would make the entry describe a driver instead.
    ASSERT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(VersionOf("OpenGL ES"), "3.0 API, no context");
}

class BackendVersionsInAWindow : public GlTest {};

TEST_F(BackendVersionsInAWindow, TheDriverNamesItsVersionAndRenderer) {
    const std::string gl = VersionOf("OpenGL ES");
    EXPECT_EQ(gl.rfind("OpenGL ES 3.", 0), 0u) << gl;
    EXPECT_NE(gl.find(" on "), std::string::npos) << gl;
    EXPECT_EQ(gl.find("no context"), std::string::npos) << gl;
}

}  // namespace
