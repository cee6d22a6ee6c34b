#pragma once
// Launch velocities for ballistic shots: a body leaving `startPosition` with the returned velocity
// and falling under the constant acceleration `gravityBase` passes through `targetPosition`.
// Gravity may point anywhere; "up" is against it and "horizontal" is perpendicular to it. No
// enemy fires this way yet; it is here for gameplay that lobs things.
//
// All arithmetic is single precision, so results match the engine's physics, which is too.

#include "engine/math/Vector3.h"

class Trajectory {
public:
    // Reaches the target after exactly `timeToTarget` seconds.
    static engine::Vector3 HitTargetAtTime(const engine::Vector3& startPosition,
                                           const engine::Vector3& targetPosition,
                                           const engine::Vector3& gravityBase, float timeToTarget);
    // Leaves at `limitAngle` degrees above the horizontal; zero for a vertical launch or a target
    // above the launch line, which no speed can reach at that angle.
    static engine::Vector3 HitTargetByAngle(const engine::Vector3& startPosition,
                                            const engine::Vector3& targetPosition,
                                            const engine::Vector3& gravityBase, float limitAngle);
    // Leave at `launchSpeed`: the flat shot (Min) or the lob (Max). A target out of reach gets the
    // 45-degree shot at full speed, the one that carries farthest.
    static engine::Vector3 HitTargetBySpeedMin(const engine::Vector3& startPosition,
                                               const engine::Vector3& targetPosition,
                                               const engine::Vector3& gravityBase,
                                               float launchSpeed);
    static engine::Vector3 HitTargetBySpeedMax(const engine::Vector3& startPosition,
                                               const engine::Vector3& targetPosition,
                                               const engine::Vector3& gravityBase,
                                               float launchSpeed);

    // The part of `AtoB` perpendicular to gravity (zero when `AtoB` is parallel to it) and the part
    // along it.
    static engine::Vector3 GetHorizontalVector(const engine::Vector3& AtoB,
                                               const engine::Vector3& gravityBase);
    static engine::Vector3 GetVerticalVector(const engine::Vector3& AtoB,
                                             const engine::Vector3& gravityBase);
};
