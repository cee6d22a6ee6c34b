#pragma once
// The game's own version record (the one its save handler reads), outside the framework's
// namespace. It behaves like Quillmere::AppVersion, minus the comparison with another version.

#include <string>
#include <string_view>

#include "src/util/Record.h"
#include "src/util/AppVersion.h"

struct AppVersion {
    int Major = 0;
    int Minor = 0;
    int Patch = 0;
    int Build = 0;

    int BundleCode() const { return AsFramework().BundleCode(); }
    std::string VersionString() const { return AsFramework().VersionString(); }
    std::string ToString() const { return VersionString(); }

    static AppVersion FromCurrentVersion() { return From(Quillmere::AppVersion::FromCurrentVersion()); }
    static AppVersion FromVersionString(std::string_view version) {
        return From(Quillmere::AppVersion::FromVersionString(version));
    }

    bool IsOlderOrSameMajor(int major) const { return Major <= major; }
    bool CanUpgradeTo(int major, int minor, int patch) const {
        return AsFramework().CanUpgradeTo(major, minor, patch);
    }

    QUILL_RECORD(AppVersion, Major, Minor, Patch, Build)

private:
    Quillmere::AppVersion AsFramework() const { return {Major, Minor, Patch, Build}; }
    static AppVersion From(const Quillmere::AppVersion& v) { return {v.Major, v.Minor, v.Patch, v.Build}; }
};
