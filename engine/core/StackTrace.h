#pragma once

#include <string>

#include "engine/core/Debug.h"

namespace engine::detail {

// The calling thread's stack as text, one frame a line, innermost first. ScriptOnly keeps the
// frames of our own code and drops the engine's logging frames, the standard library and the C
// runtime; Full keeps every frame. `skip` drops that many innermost frames (the logger itself).
std::string CaptureStackTrace(StackTraceLogType kind, int skip);

std::string Demangle(const char* mangled);

// Names whose frames a ScriptOnly trace leaves out, besides the engine log's own: a logging
// facade built on the engine log registers its own namespace so that traces start at its caller.
void HideFramesOf(std::string prefix);

}  // namespace engine::detail
