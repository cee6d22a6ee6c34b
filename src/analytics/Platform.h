#pragma once
// The outside analytics services as bits: a call names its targets as a set of them.

#include <cstdint>

namespace Quillmere {

enum class Platform : std::int32_t {
    None = 0,
    Firebase = 1,
    AppsFlyer = 2,
    DeltaDNA = 4,
};

// Every platform (all bits set).
inline constexpr Platform AllPlatforms = static_cast<Platform>(-1);

constexpr Platform operator|(Platform a, Platform b) {
    return static_cast<Platform>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Platform operator&(Platform a, Platform b) {
    return static_cast<Platform>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool HasAny(Platform set, Platform bits) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(bits)) != 0;
}

const char* FormatEnumName(Platform platform);

}  // namespace Quillmere
