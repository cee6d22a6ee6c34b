#pragma once

#include "app/Options.h"

namespace arena {

// Boots the engine with the content, runs it as the options say and prints a summary of the
// run. Returns the process exit status.
int Run(const Options& options);

}  // namespace arena
