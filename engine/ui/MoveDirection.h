#pragma once
// The direction of a navigation move, as the input module reads it from the axes.

namespace engine {

enum class MoveDirection { Left, Up, Right, Down, None };

}  // namespace engine
