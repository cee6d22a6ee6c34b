#pragma once

#include "src/core/Settings.h"

namespace Quillmere {

// Hands the loaded settings to the configuration objects that read them at start-up: the
// application identifier and the unbiased clock's server, port, retries, time-out and refresh
// interval. Call before the first scene loads.
void ApplyFrameworkSettings(const Settings& settings);

}  // namespace Quillmere
