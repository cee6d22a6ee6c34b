#pragma once

#include <string>
#include <vector>

namespace arena {

// `arena keygen [--settings FILE] [--force] [--if-missing]`: makes the app's save-encryption key
// material and writes it into the settings file, which it creates readable by its owner only.
// Existing key material is kept: without --force the tool refuses (exit 1), since a lost key makes
// every save unreadable; with --if-missing it leaves the file alone and succeeds.
int RunKeygenTool(const std::vector<std::string>& args);

}  // namespace arena
