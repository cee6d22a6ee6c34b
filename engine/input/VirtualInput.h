#pragma once
// The named axes and buttons game code asks for, and the keys behind them. An axis reads -1 while
// one of its negative keys is held and +1 for a positive one; a button is an axis with positive
// keys only. Axes marked analog also take a controller stick's value from the backend.

#include <array>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

struct VirtualInput {
    static constexpr int kMaxKeys = 4;
    static constexpr int kCount = 4;

    using Keys = std::array<KeyCode, kMaxKeys>;  // unused slots are KeyCode::None

    std::string_view name;
    Keys negative{};
    Keys positive{};
    bool analog = false;

    // The index of the named input, or -1.
    static int IndexOf(std::string_view name);
    static const VirtualInput& At(int index);
};

}  // namespace engine
