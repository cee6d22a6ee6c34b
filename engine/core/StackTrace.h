#pragma once

#include <string>

#include "engine/core/Debug.h"

namespace engine::detail {

// The calling thread's stack as text, one frame a line, innermost first. ScriptOnly keeps the
// frames of our own code and drops the engine's logging frames, the standard library and the C
// runtime; Full keeps every frame. `skip` drops that many innermost frames (the logger itself).
std::string CaptureStackTrace(StackTraceLogType kind, int skip);

std::string Demangle(const char* mangled);

}  // namespace engine::detail
