#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector. Force and Acceleration act over the next physics step
// (Force is divided by the mass, Acceleration is not); Impulse and VelocityChange change the
// velocity at once when that step begins (Impulse divided by the mass, VelocityChange not).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}  // namespace engine
