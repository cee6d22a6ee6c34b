#pragma once
// The libraries the engine stands on, each with the version it reports. A library that can say at
// run time which version is loaded is asked (SDL, SQLite, and the GL driver while a context is
// current); the others give the version of the headers the engine was built with. When the loaded
// library differs from its headers, both are named, since that is what a bug report needs.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BackendVersion {
    std::string_view name;  // "SDL", "OpenGL ES", "Bullet", "Detour", "SQLite"
    std::string version;
};

class BackendVersions {
public:
    // In the order above. Never empty and never throws: a version that cannot be had reads as
    // such ("no context" for GL before a window is open).
    static std::vector<BackendVersion> Query();
};

}  // namespace engine
