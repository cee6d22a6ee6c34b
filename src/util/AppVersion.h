#pragma once
// A version read from the app's "major.minor.patch" text, for comparing save data with the
// running build. The build number is kept but never shown or parsed.

#include <string>
#include <string_view>

#include "src/util/Record.h"

namespace Quillmere {

struct AppVersion {
    int Major = 0;
    int Minor = 0;
    int Patch = 0;
    int Build = 0;

    int BundleCode() const { return Major * 10000 + Minor * 100 + Patch * 10 + Build; }
    std::string VersionString() const;
    std::string ToString() const { return VersionString(); }

    static AppVersion FromCurrentVersion();
    // Parts after the third are ignored; a part that is not a number reads 0.
    static AppVersion FromVersionString(std::string_view version);

    bool IsOlderOrSameMajor(int major) const { return Major <= major; }
    bool CanUpgradeTo(int major, int minor, int patch) const;
    bool CanUpgradeTo(const AppVersion& possibleUpgrade) const {
        return CanUpgradeTo(possibleUpgrade.Major, possibleUpgrade.Minor, possibleUpgrade.Patch);
    }

    QUILL_RECORD(AppVersion, Major, Minor, Patch, Build)
};

}  // namespace Quillmere
