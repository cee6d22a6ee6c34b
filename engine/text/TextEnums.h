#pragma once
// The choices a label makes about where and how its text is laid out.

#include <cstdint>

namespace engine {

// Where the text block sits in its rectangle: vertical part first, then horizontal.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Wrap breaks lines at word boundaries to stay inside the width; Overflow lets them run on.
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };

// Truncate drops the lines that do not fit in the height; Overflow keeps them all.
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };

enum class FontStyle : std::uint8_t { Normal, Bold };

}  // namespace engine
