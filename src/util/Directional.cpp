/*
 * Turns and flips the four grid directions and maps them to vectors, by plain switches with no
 * state.
 */
#include "src/util/Directional.h"

namespace Quillmere {

// For the four real directions this equals two ClockWise steps, such as Left to Up to Right.
Direction Directional::GetOpposite(Direction d) {
    switch (d) {
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
        case Direction::Up:
            return Direction::Down;
        case Direction::Down:
            return Direction::Up;
        default:
            return Direction::Down;
    }
}

// Four steps lead back to the start, and Invalid stays Invalid.
Direction Directional::ClockWise(Direction d) {
    switch (d) {
        case Direction::Left:
            return Direction::Up;
        case Direction::Up:
            return Direction::Right;
        case Direction::Right:
            return Direction::Down;
        case Direction::Down:
            return Direction::Left;
        default:
            return Direction::Invalid;
    }
}

// Undoes ClockWise step for step, so a change to the order must be made in both.
Direction Directional::CounterClockWise(Direction d) {
    switch (d) {
        case Direction::Left:
            return Direction::Down;
        case Direction::Down:
            return Direction::Right;
        case Direction::Right:
            return Direction::Up;
        case Direction::Up:
            return Direction::Left;
        default:
            return Direction::Invalid;
    }
}

// Invalid gives the zero vector, so adding the result to a position leaves it in place.
engine::Vector3 Directional::ToVector(Direction d) {
    switch (d) {
        case Direction::Left:
            return engine::Vector3::left;
        case Direction::Up:
            return engine::Vector3::up;
        case Direction::Right:
            return engine::Vector3::right;
        case Direction::Down:
            return engine::Vector3::down;
        default:
            return engine::Vector3::zero;
    }
}

}  // namespace Quillmere
