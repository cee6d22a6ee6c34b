// Linked into every suite: tests (and the programs they start) must never read or write the
// developer's own settings and saves. Before main runs, the home, data and config folders point
// at a folder of this process's own under the tests' temporary root; a test that wants to see a
// particular layout sets these variables itself.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool Isolate() {
    const char* root = std::getenv("QUILL_TEST_TMP");
    const std::filesystem::path base =
        (root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
        ("home-" + std::to_string(getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
    std::filesystem::create_directories(base / "data", ignored);
    std::filesystem::create_directories(base / "config", ignored);
    setenv("HOME", base.c_str(), 1);
    setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
    return true;
}

const bool kIsolated = Isolate();

}  // namespace
