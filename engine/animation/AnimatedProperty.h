#pragma once
// The transform values a clip curve can drive, each a single float of the local transform.
// Rotation is animated as Euler angles in degrees.

namespace engine {

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerAnglesX,
    LocalEulerAnglesY,
    LocalEulerAnglesZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

inline constexpr int kAnimatedPropertyCount = 9;

}  // namespace engine
