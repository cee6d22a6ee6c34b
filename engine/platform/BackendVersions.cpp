#include "engine/platform/BackendVersions.h"

#include <DetourNavMesh.h>
#include <LinearMath/btScalar.h>
#include <SDL.h>
#include <sqlite3.h>

#include "engine/render/gl/internal/GlFunctions.h"

namespace engine {
namespace {

std::string Dotted(int major, int minor, int patch) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// The loaded library's version, with the headers' own when they differ.
std::string Loaded(std::string loaded, const std::string& built) {
    if (loaded == built) return loaded;
    return loaded + " (built with " + built + ")";
}

std::string SdlVersion() {
    SDL_version compiled;
    SDL_VERSION(&compiled);
    SDL_version linked;
    SDL_GetVersion(&linked);
    return Loaded(Dotted(linked.major, linked.minor, linked.patch),
                  Dotted(compiled.major, compiled.minor, compiled.patch));
}

// The driver is only known through a current context; the table of entry points lives exactly as
// long as the window's context, so both must be there before it is asked.
std::string GlVersion() {
    constexpr const char* kApi = "3.0 API";
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GL_GetCurrentContext() == nullptr ||
        !GlFunctions::loaded()) {
        return std::string(kApi) + ", no context";
    }
    const GlFunctions& gl = GlFunctions::Get();
    const auto text = [&](GLenum name) {
        const GLubyte* value = gl.GetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

// Bullet has no run-time query: its version call is inline, so it reports the headers.
std::string BulletVersion() {
    std::string version =
        std::to_string(BT_BULLET_VERSION / 100) + "." + std::to_string(BT_BULLET_VERSION % 100);
#ifdef BT_USE_DOUBLE_PRECISION
    version += ", double precision";
#endif
    return version;
}

// Detour numbers only the layout of its navmesh data; the library itself carries no version.
std::string DetourVersion() {
    return "navmesh data " + std::to_string(DT_NAVMESH_VERSION);
}

std::string SqliteVersion() {
    return Loaded(sqlite3_libversion(), SQLITE_VERSION);
}

}  // namespace

std::vector<BackendVersion> BackendVersions::Query() {
    return {
        {"SDL", SdlVersion()},       {"OpenGL ES", GlVersion()},  {"Bullet", BulletVersion()},
        {"Detour", DetourVersion()}, {"SQLite", SqliteVersion()},
    };
}

}  // namespace engine
