/*
 * Holds the fixed table of named inputs and finds entries in it by linear search; IndexOf turns a
 * name into the index At takes.
 */
#include "engine/input/VirtualInput.h"

#include <cassert>

namespace engine {
namespace {

using K = KeyCode;

constexpr std::array<VirtualInput, VirtualInput::kCount> kInputs{{
    {"Horizontal", {K::LeftArrow, K::A}, {K::RightArrow, K::D}, true},
    {"Vertical", {K::DownArrow, K::S}, {K::UpArrow, K::W}, true},
    {"Submit", {}, {K::Return, K::KeypadEnter, K::Space, K::JoystickButton0}, false},
    {"Cancel", {}, {K::Escape, K::JoystickButton1}, false},
}};

}  // namespace

int VirtualInput::IndexOf(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        if (kInputs[static_cast<std::size_t>(i)].name == name) return i;
    }
    return -1;
}

const VirtualInput& VirtualInput::At(int index) {
    // IndexOf's -1 must be caught before this call: under NDEBUG the assert is gone.
    assert(index >= 0 && index < kCount && "VirtualInput index out of range; use IndexOf");
    return kInputs[static_cast<std::size_t>(index)];
}

}  // namespace engine
