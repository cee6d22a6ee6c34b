#pragma once
// Where one SNTP exchange goes: an IPv4 address and a UDP port.

#include <array>
#include <cstdint>

namespace Quillmere {

// Four address bytes in network order, as a host lookup yields them ({127, 0, 0, 1}).
using SntpAddress = std::array<std::uint8_t, 4>;

struct SntpEndPoint {
    SntpAddress address{};
    std::uint16_t port = 0;
};

}  // namespace Quillmere
