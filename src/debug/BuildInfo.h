#pragma once
// What a build is: the version, the commit it was made from, its build type and compiler, and the
// libraries under the engine with their versions. `arena --version --verbose` prints it, and a
// tester quotes it in a bug report; the debug panel shows the same text.

#include <string>
#include <vector>

#include "engine/platform/BackendVersions.h"

namespace Quillmere {

struct BuildInfo {
    std::string version;    // the project version, as Application::version() reports it
    std::string commit;     // abbreviated hash, or "unknown" for a build outside a git checkout
    std::string buildType;  // "Debug", "Release", ...; "none" when the build named no type
    std::string compiler;   // e.g. "GCC 12.2.0"
    std::vector<engine::BackendVersion> backends;

    // The running binary's own. The GL entry names the driver only while a context is current.
    static BuildInfo Current();

    // Everything but the version, one "label: value" line each with the values aligned, every
    // line ending in a newline; the version heads it wherever it is shown.
    std::string DetailsText() const;
};

}  // namespace Quillmere
