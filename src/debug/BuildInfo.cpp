/*
 * Collects the details that identify a build, with fallbacks where the build defines no commit or
 * type, and lays them out as aligned text lines; the version is collected but left out of that
 * text.
 */
#include "src/debug/BuildInfo.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"

#ifndef QUILL_BUILD_COMMIT
#define QUILL_BUILD_COMMIT "unknown"
#endif
#ifndef QUILL_BUILD_TYPE
#define QUILL_BUILD_TYPE ""
#endif

namespace Quillmere {
namespace {

// Clang defines __GNUC__ as well, so it has to be tested first.
std::string CompilerName() {
#if defined(__clang__)
    std::string name = "Clang " __clang_version__;
#elif defined(__GNUC__)
    std::string name = "GCC " __VERSION__;
#else
    std::string name = "unknown";
#endif
    // Clang's version text ends in a space.
    while (name.back() == ' ')
        name.pop_back();
    return name;
}

}  // namespace

BuildInfo BuildInfo::Current() {
    BuildInfo info;
    info.version = engine::Application::version();
    info.commit = QUILL_BUILD_COMMIT;
    info.buildType = std::string_view(QUILL_BUILD_TYPE).empty() ? "none" : QUILL_BUILD_TYPE;
    info.compiler = CompilerName();
    info.backends = engine::BackendVersions::Query();
    return info;
}

std::string BuildInfo::DetailsText() const {
    // The views borrow from this object's strings, which outlive the call.
    std::vector<std::pair<std::string_view, std::string_view>> lines = {
        {"commit", commit}, {"build type", buildType}, {"compiler", compiler}};
    for (const engine::BackendVersion& backend : backends)
        lines.emplace_back(backend.name, backend.version);
    std::size_t width = 0;
    for (const auto& [label, value] : lines)
        width = std::max(width, label.size());
    std::string text;
    for (const auto& [label, value] : lines) {
        // Pads values into one column: if "build type" (10) is the longest label, "commit" (6)
        // gets 10 - 6 + 1 = 5 spaces.
        text.append(label).append(":").append(width - label.size() + 1, ' ');
        text.append(value).append("\n");
    }
    return text;
}

}  // namespace Quillmere
