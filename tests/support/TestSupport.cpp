#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <system_error>

namespace quill::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const char* root = std::getenv("QUILL_TEST_TMP");
    std::filesystem::path base = root && *root
                                     ? std::filesystem::path(root)
                                     : std::filesystem::temp_directory_path() / "quill-tests";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    path_ = base / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace quill::test
