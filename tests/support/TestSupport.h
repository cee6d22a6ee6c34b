#pragma once
// Small helpers every suite uses: a fresh temporary folder per test.

#include <filesystem>
#include <string>
#include <vector>

namespace quill::test {

// A new, empty folder below the build tree's test-tmp (or the system temp folder), removed when
// the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct ProcessResult {
    int exitCode = -1;   // -1 when the program could not start or did not exit normally
    std::string output;  // what it wrote to stdout (and stderr, when merged), as bytes
};

// Runs a program (a path, or a name looked up on PATH) with an argument vector, never through a
// shell; stdin from /dev/null, stderr merged into the output or dropped.
ProcessResult RunProcess(const std::vector<std::string>& arguments, bool mergeStderr = false);

// Writes bytes to a new file in `dir` and returns its path.
std::string WriteFile(const TempDir& dir, const std::string& name, std::string_view bytes);

}  // namespace quill::test
