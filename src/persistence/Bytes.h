#pragma once

#include <cstdint>
#include <vector>

namespace Quillmere {
using Bytes = std::vector<std::uint8_t>;
}
