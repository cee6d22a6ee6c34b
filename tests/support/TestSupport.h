#pragma once
// Small helpers every suite uses: a fresh temporary folder per test.

#include <filesystem>
#include <string>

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

}  // namespace quill::test
