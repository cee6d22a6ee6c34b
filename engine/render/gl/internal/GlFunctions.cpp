/*
 * Keeps one process-wide table of GL entry points, looked up by name through SDL, together with
 * the edge smoothing wish; a load replaces the entry points all together or not at all.
 */
#include "engine/render/gl/internal/GlFunctions.h"

#include <SDL.h>

#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

struct Table {
    GlFunctions functions;
    bool loaded = false;
    bool smoothEdges = false;
};

Table& State() {
    static Table table;
    return table;
}

}  // namespace

bool GlFunctions::Load() {
    Table& table = State();
    table.loaded = false;
    // The wish is cleared as well, so SetEdgeSmoothingWanted() must come after Load() to last.
    table.smoothEdges = false;
    GlFunctions f;
    std::string missing;
// Gathers every miss before failing, so one log line lists them all, comma-separated.
#define QUILL_GL_LOAD(type, name)                                       \
    f.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!f.name) missing += missing.empty() ? "gl" #name : ", gl" #name;
    QUILL_GL_FUNCTIONS(QUILL_GL_LOAD)
#undef QUILL_GL_LOAD
    if (!missing.empty()) {
        Debug::LogError("GL: entry points missing: " + missing);
        return false;
    }
    table.functions = f;
    table.loaded = true;
    return true;
}

void GlFunctions::Unload() {
    // Resets the pointers, the loaded flag and the smoothing wish together.
    State() = {};
}

bool GlFunctions::loaded() {
    return State().loaded;
}

const GlFunctions& GlFunctions::Get() {
    return State().functions;
}

void GlFunctions::SetEdgeSmoothingWanted(bool wanted) {
    State().smoothEdges = wanted;
}

bool GlFunctions::edgeSmoothingWanted() {
    return State().smoothEdges;
}

}  // namespace engine
