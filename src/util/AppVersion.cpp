/*
 * Turns dotted version text into numbers and back, and orders versions by them.
 */
#include "src/util/AppVersion.h"

#include <charconv>
#include <tuple>

#include "engine/core/Application.h"

namespace Quillmere {

namespace {

// A whole part must be a number; "2a" reads 0 like any other text.
int ParsePart(std::string_view part) {
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Requiring the end pointer to reach the end rejects trailing text; an empty part or a number
    // too large for int sets ec and also reads 0.
    if (ec != std::errc() || end != part.data() + part.size()) return 0;
    return value;
}

}  // namespace

std::string AppVersion::VersionString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
}

AppVersion AppVersion::FromCurrentVersion() {
    return FromVersionString(engine::Application::version());
}

AppVersion AppVersion::FromVersionString(std::string_view version) {
    AppVersion v;
    int* fields[] = {&v.Major, &v.Minor, &v.Patch};
    // Fields not reached keep 0: "1.4" gives 1, 4, 0, and "1.x.3" gives 1, 0, 3.
    for (int i = 0; i < 3 && !version.empty(); ++i) {
        const std::size_t dot = version.find('.');
        *fields[i] = ParsePart(version.substr(0, dot));
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    return v;
}

bool AppVersion::CanUpgradeTo(int major, int minor, int patch) const {
    // Compares major first, then minor, then patch, as numbers: 1.9.5 can upgrade to 1.10.0, but
    // equal versions cannot. Build takes no part.
    return std::tie(Major, Minor, Patch) < std::tie(major, minor, patch);
}

}  // namespace Quillmere
