#pragma once
// The small enumerations the particle modules are configured with.

namespace engine {

// The coordinate frame particles live and move in. Local particles ride along with the system's
// transform; World ones stay where they were emitted; Custom ones follow another transform.
enum class ParticleSystemSimulationSpace { Local, World, Custom };

// Kept for configuration compatibility only: particles and shapes take the system's position and
// rotation, never its scale, whatever the mode.
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };

enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle };

enum class ParticleSystemStopBehavior {
    StopEmittingAndClear,  // stop and remove every particle at once
    StopEmitting,          // stop emitting; the live particles age and die as usual
};

enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };

enum class ParticleSystemGradientMode {
    Color,
    Gradient,
    TwoColors,
    TwoGradients,
    RandomColor,  // a random point of the gradient, drawn per particle
};

}  // namespace engine
