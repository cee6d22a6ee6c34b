#pragma once
// The clock check tool: one request of the network clock, reported as a JSON line on stdout.

#include <string>
#include <vector>

namespace arena {

// `args` are the tool's own arguments: [--server HOST] [--port N] [--attempts K] [--help].
// Returns 0 when a server answered, 1 when none did, 2 on a usage error (message on stderr).
int RunClockTool(const std::vector<std::string>& args);

}  // namespace arena
