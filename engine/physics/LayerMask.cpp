/*
 * Translates between layer names, numbers and bit masks through one table whose index is the layer
 * number.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {

// Entries past the last initialiser are empty views, so layers 13 to 31 count as unnamed.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",      "Water",      "UI",   "",
    "",        "World",         "Player",         "Enemy", "Projectile", "Coin",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first unnamed entry, 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (kLayerNames[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return std::string(kLayerNames[static_cast<std::size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Layers 9 and 10 give 512 + 1024 = 1536.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
