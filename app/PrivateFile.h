#pragma once

#include <filesystem>
#include <string>

namespace arena {

// Writes `text` to `path` so that a reader finds either the old file or the whole new one: the text
// goes to a new file beside it, readable by its owner only, is synced and then moved over the old
// one; on failure nothing is left behind. A path that exists and is not a regular file (a
// terminal, a pipe, a device) is written in place. False with the reason, worded for the user.
bool WritePrivateFile(const std::filesystem::path& path, const std::string& text,
                      std::string& error);

}  // namespace arena
