#pragma once

#include <string>
#include <vector>

namespace arena {

// `arena save export [--out FILE]` prints (or writes) the stored text of the current save slot;
// `arena save import FILE` puts such a text back in place of the current slot. Both take
// --settings FILE and --data-dir DIR like the game.
int RunSaveTool(const std::vector<std::string>& args);

}  // namespace arena
