#pragma once
// What a curve or clip does before its first and after its last key.

namespace engine {

enum class WrapMode {
    Clamp,     // hold the value of the end key
    Loop,      // start over from the first key
    PingPong,  // run back and forth between the first and last key
};

}  // namespace engine
