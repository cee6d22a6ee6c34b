#pragma once
// One named entry of an AutoEnum.

#include <limits>
#include <string>

namespace Quillmere {

struct EnumEntry {
    bool inUse = true;
    std::string name;
    // The smallest int until the list assigns one.
    int ID = std::numeric_limits<int>::min();
};

}  // namespace Quillmere
