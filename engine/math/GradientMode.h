#pragma once
// How a Gradient fills the time between keys.

namespace engine {

enum class GradientMode {
    Blend,  // interpolate linearly between the neighbouring keys
    Fixed,  // take the first key at or after the time
};

}  // namespace engine
