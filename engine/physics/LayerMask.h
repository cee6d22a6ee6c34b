#pragma once
// Layers by name, and masks of layers (bit n for layer n). The layers are the project's:
//
//   0 Default   1 TransparentFX   2 Ignore Raycast   4 Water   5 UI
//   8 World (level geometry)   9 Player   10 Enemy   11 Projectile   12 Coin
//
// The other numbers up to 31 are free and have no name.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for layers without a name and numbers outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are left out.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
